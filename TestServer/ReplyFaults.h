// ReplyFaults: the faults that spoil or hold one connection's replies: one that a statement armed, and
// the command line's, which the connections of a port draw on while it has uses left.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "TestServer/Fault.h"

namespace apache::thrift::transport {
class TTransport;
}

namespace Orvex::TestServer {

class ReplyFaults {
public:
    // What the connections of one port share: the command line's fault and how many replies it still
    // hits (negative: every one).
    struct CommandLine {
        CommandLine(const Fault& fault, int64_t times) : fault(fault), left(times) {}
        const Fault fault;
        std::atomic<int64_t> left;
    };

    // `client` is the connection's socket.
    ReplyFaults(std::shared_ptr<CommandLine> commandLine,
                std::shared_ptr<apache::thrift::transport::TTransport> client);

    // A statement's reply fault, for the next reply to its call on this connection.
    void Arm(const Fault& fault);
    // The fault the reply to `call` meets, taken; None when none does.
    Fault Take(const std::string& call);
    // Holds a reply for `milliseconds`, or until the client gave up and closed the connection.
    void Stall(int64_t milliseconds) const;

private:
    std::shared_ptr<CommandLine> m_commandLine;
    std::shared_ptr<apache::thrift::transport::TTransport> m_client;
    std::mutex m_mutex;
    Fault m_armed;
};

}  // namespace Orvex::TestServer
