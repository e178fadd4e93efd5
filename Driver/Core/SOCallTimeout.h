// SOCallTimeout: how long the server calls the current thread makes while the scope lives may wait on
// their socket: never past a deadline (a query's time-out, a connect's), and, for calls that are never
// long, no longer each than a bound of their own where the connection sets none.
#pragma once

#include <chrono>

namespace apache::thrift::transport {
class TSocket;
}

namespace Orvex::SparkODBC {

class SOCallTimeout {
public:
    using Clock = std::chrono::steady_clock;

    // The bound of a call that is never long (a close, a cancel, a poll, a call of the connect) on a
    // connection whose socket waits for ever: long statements are why a connection may set no
    // time-out, and a short call is none.
    static constexpr int SHORT_CALL_MILLISECONDS = 30000;
    // The shortCall argument of a call that is never long.
    static constexpr bool SHORT_CALL = true;

    // Until the scope ends, the thread's calls wait no later than `deadline` (Clock::time_point::max():
    // none) and, with `shortCalls`, each counts as short. Scopes nest on one thread, the innermost last:
    // an inner scope keeps the outer deadline where it is earlier, and its short calls.
    SOCallTimeout(Clock::time_point deadline, bool shortCalls);
    ~SOCallTimeout();
    SOCallTimeout(const SOCallTimeout&) = delete;
    SOCallTimeout& operator=(const SOCallTimeout&) = delete;

    // The receive and send time-out, in milliseconds (0 waits for ever), of the thread's next call on a
    // connection whose own is connectionMilliseconds (0: none): the connection's, or a short call's bound
    // where the connection has none, cut to what is left of the deadline; at least 1 under a deadline,
    // even a passed one, which the caller checks with Expired before it sends anything.
    static int SocketMilliseconds(int connectionMilliseconds, bool shortCall);
    // Whether the thread's deadline has passed; false without one.
    static bool Expired();
    // Before a call on a connection whose own time-out is connectionMilliseconds: throws
    // TTransportException TIMED_OUT, with nothing sent, once the deadline has passed; else gives the
    // socket, where there is one, the call's receive and send time-out.
    static void PrepareCall(apache::thrift::transport::TSocket* socket, int connectionMilliseconds,
                            bool shortCall);

private:
    Clock::time_point m_deadline;
    bool m_shortCalls;
    SOCallTimeout* m_outer;
};

}  // namespace Orvex::SparkODBC
