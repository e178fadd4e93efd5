#include "Driver/Core/SOStatementDelivery.h"

#include <string>

#include <thrift/TApplicationException.h>
#include <thrift/protocol/TProtocolException.h>

#include "Driver/Core/SOCallTimeout.h"
#include "Support/ErrorException.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t SO_STATEMENT_DELIVERY_DRIVER_COMPONENT_ID = 100;

// The reply's fault as the Thrift library words it, without its own full stop.
std::string UnreadableReply(std::string what) {
    while (!what.empty() && what.back() == '.') {
        what.pop_back();
    }
    return "The reply could not be read: " + what;
}

}  // namespace

Support::ErrorException SOStatementDelivery::MayHaveRunError(const std::string& cause) {
    const std::string text = cause.empty() ? cause : " " + cause + ".";
    return Support::ErrorException(
        Support::DIAG_GENERAL_ERROR, SO_STATEMENT_DELIVERY_DRIVER_COMPONENT_ID, u"QuarnStatementMayHaveRun",
        {Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8)});
}

void SOStatementDelivery::ThrowMayHaveRun() const {
    using apache::thrift::transport::TTransportException;
    try {
        throw;
    } catch (const TTransportException& e) {
        if (e.getType() == TTransportException::TIMED_OUT) {
            // Without a SocketTimeout only the calls that are never long have a bound.
            throw MayHaveRunError(m_socketTimeoutSeconds > 0
                                      ? "No answer came within the SocketTimeout of " +
                                            std::to_string(m_socketTimeoutSeconds) + " s"
                                      : "No answer came within " +
                                            std::to_string(SOCallTimeout::SHORT_CALL_MILLISECONDS / 1000) +
                                            " s");
        }
    } catch (const apache::thrift::protocol::TProtocolException& e) {
        throw MayHaveRunError(UnreadableReply(e.what()));
    } catch (const apache::thrift::TApplicationException& e) {
        throw MayHaveRunError(UnreadableReply(e.what()));
    } catch (...) {
        // A lost connection, or one that could not be made again: its own words would read as the cause
        // of a statement that did not run.
    }
    throw MayHaveRunError();
}

}  // namespace Orvex::SparkODBC
