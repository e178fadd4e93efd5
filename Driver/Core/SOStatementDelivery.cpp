#include "Driver/Core/SOStatementDelivery.h"

#include <string>

#include <thrift/TApplicationException.h>
#include <thrift/protocol/TProtocolException.h>

#include "Driver/Core/SOCallTimeout.h"
#include "Support/ErrorException.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t SO_STATEMENT_DELIVERY_DRIVER_COMPONENT_ID = 100;

[[noreturn]] void ThrowMayHaveRunBecause(const std::string& cause) {
    throw Support::ErrorException(
        Support::DIAG_GENERAL_ERROR, SO_STATEMENT_DELIVERY_DRIVER_COMPONENT_ID,
        u"QuarnStatementMayHaveRunBecause",
        {Support::orvex_wstring(cause.data(), static_cast<int32_t>(cause.size()), Support::ENC_UTF8)});
}

}  // namespace

void SOStatementDelivery::ThrowMayHaveRun() const {
    using apache::thrift::transport::TTransportException;
    try {
        throw;
    } catch (const TTransportException& e) {
        if (e.getType() == TTransportException::TIMED_OUT) {
            // Without a SocketTimeout only the calls that are never long have a bound.
            ThrowMayHaveRunBecause(m_socketTimeoutSeconds > 0
                                       ? "no answer came within the SocketTimeout of " +
                                             std::to_string(m_socketTimeoutSeconds) + " s"
                                       : "no answer came within " +
                                             std::to_string(SOCallTimeout::SHORT_CALL_MILLISECONDS / 1000) +
                                             " s");
        }
    } catch (const apache::thrift::protocol::TProtocolException& e) {
        ThrowMayHaveRunBecause(e.what());
    } catch (const apache::thrift::TApplicationException& e) {
        ThrowMayHaveRunBecause(e.what());
    } catch (...) {
        // A lost connection, or one that could not be made again: its own words would read as the cause
        // of a statement that did not run.
    }
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_STATEMENT_DELIVERY_DRIVER_COMPONENT_ID,
                                  u"QuarnStatementMayHaveRun");
}

}  // namespace Orvex::SparkODBC
