// SOStatementDelivery: sends a statement to the server at most once. A request that never left may go
// again on a new connection; once it left, a failed connection cannot tell whether the server ran the
// statement, so the failure says that it may have run, and the statement is not sent again.
#pragma once

#include <thrift/transport/TTransportException.h>

#include "Driver/Core/SORequestNotSentException.h"

namespace Orvex::SparkODBC {

class SOStatementDelivery {
public:
    // Runs send. After SORequestNotSentException, renew(exception) gets a new connection and send
    // runs once more. A TTransportException once the request left runs drop(exception), which must
    // not throw and may log the transport's text, and throws ErrorException "QuarnStatementMayHaveRun"
    // (HY000).
    template <class Send, class Renew, class Drop>
    static void Run(Send&& send, Renew&& renew, Drop&& drop) {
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

private:
    [[noreturn]] static void ThrowMayHaveRun();
};

}  // namespace Orvex::SparkODBC
