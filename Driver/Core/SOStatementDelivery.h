// SOStatementDelivery: sends a statement to the server at most once. A request that never left may go
// again on a new connection; once it left, a failed connection cannot tell whether the server ran the
// statement, so the failure says that it may have run, and the statement is not sent again.
#pragma once

#include <cstdint>
#include <string>

#include <thrift/transport/TTransportException.h>

#include "Driver/Core/SORequestNotSentException.h"
#include "Support/ErrorException.h"

namespace Orvex::SparkODBC {

class SOStatementDelivery {
public:
    // socketTimeoutSeconds is the connection's SocketTimeout (0: none), which a failure names when it
    // was that time-out that ended the wait for an answer.
    explicit SOStatementDelivery(int32_t socketTimeoutSeconds)
        : m_socketTimeoutSeconds(socketTimeoutSeconds) {}

    // Runs send. After SORequestNotSentException, renew(exception) gets a new connection and send
    // runs once more. A TTransportException once the request left runs drop(exception), which must
    // not throw and may log the transport's text, and ends as ThrowMayHaveRun does.
    template <class Send, class Renew, class Drop>
    void Run(Send&& send, Renew&& renew, Drop&& drop) const {
        try {
            try {
                send();
            } catch (const SORequestNotSentException& e) {
                renew(e);
                send();
            }
        } catch (const SORequestNotSentException&) {
            // Not sent a second time either: the server saw nothing.
            throw;
        } catch (const apache::thrift::transport::TTransportException& e) {
            drop(e);
            ThrowMayHaveRun();
        }
    }

    // Only while an exception is handled: the failure of a call made for the statement once its request
    // left (the wait for its reply, the status poll, the connection made again for the poll). Throws
    // MayHaveRunError, naming a time-out or a reply that could not be read, since raising the time-out
    // or looking at the server is then what helps. A request of the poll that never left says nothing
    // about the statement's, which did.
    [[noreturn]] void ThrowMayHaveRun() const;

    // ErrorException "QuarnStatementMayHaveRun" (HY000); a cause, where given, is a sentence that
    // follows its text.
    static Support::ErrorException MayHaveRunError(const std::string& cause = std::string());

private:
    int32_t m_socketTimeoutSeconds;
};

}  // namespace Orvex::SparkODBC
