// TEStreamGuard: runs the calls of one client connection and closes its socket when a call may have
// left the stream out of step, so that the next use finds the connection lost and makes it again
// instead of reading the rest of a spoiled reply, or waiting for one that never comes. Before each
// call it looks at the stream as the last one left it, so that a request is never written to a
// connection that can no longer carry its answer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <thrift/TApplicationException.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TTransportException.h>

namespace apache::thrift::protocol {
class TProtocol;
}  // namespace apache::thrift::protocol
namespace apache::thrift::transport {
class TSocket;
}  // namespace apache::thrift::transport

namespace Orvex::ThriftExtension {

class TEReplyCheckingProtocol;
class TETSSLSocket;

class TEStreamGuard {
public:
    // The socket the connection talks over and the protocol its replies are read with; without a
    // socket nothing is checked or closed.
    TEStreamGuard(std::shared_ptr<apache::thrift::transport::TSocket> socket,
                  std::shared_ptr<apache::thrift::protocol::TProtocol> input);

    // A reader that failed part-way, a reply that was not the call's, a failed or timed-out transport,
    // and bytes left over after a reply each mean that the next bytes on the stream belong to no reply
    // the client will ask for. The call's exception reaches the caller unchanged, but for a transport
    // failure while the request was still being written: a socket write either hands every byte to
    // the kernel or fails, so the server cannot have acted on the request, and NotSent (made from the
    // TTransportException) is thrown instead. A connection that was closed, that the server closed,
    // or on which bytes arrived that no call asked for, is not used: NotSent, naming why, comes before
    // the call is made.
    template <class NotSent, class Call>
    void Run(Call&& call) {
        try {
            CheckBeforeCall();
        } catch (const apache::thrift::transport::TTransportException& e) {
            throw NotSent(e);
        }
        try {
            call();
        } catch (const apache::thrift::transport::TTransportException& e) {
            Close(e.what());
            if (!ReplyBegun()) {
                throw NotSent(e);
            }
            throw;
        } catch (const apache::thrift::protocol::TProtocolException& e) {
            Close(e.what());
            throw;
        } catch (const apache::thrift::TApplicationException& e) {
            Close(e.what());
            throw;
        }
        CloseOnTrailingBytes(BufferedBytes());
    }

private:
    // Throws TTransportException (NOT_OPEN) for a connection that must not carry a request.
    void CheckBeforeCall();
    // Whether reading the reply to the call sent last began; true where the protocol cannot tell.
    bool ReplyBegun() const;
    // Closes the socket, keeping why for the next call that would use it.
    void Close(const std::string& reason) noexcept;
    void CloseOnTrailingBytes(size_t count);
    // Bytes that the transports read ahead and no reply took.
    size_t BufferedBytes() const;
    // Bytes of the stream that arrived on the socket and no read took yet.
    size_t ArrivedBytes() const;

    std::shared_ptr<apache::thrift::transport::TSocket> m_socket;
    std::shared_ptr<apache::thrift::protocol::TProtocol> m_input;
    // The input protocol when it is the checking one, which knows the call sent last; borrowed.
    const TEReplyCheckingProtocol* m_checking;
    // The socket when it speaks TLS, whose records of its own (session tickets, alerts) are no sign of
    // a reply nobody asked for; borrowed from m_socket.
    TETSSLSocket* m_tls;
    std::string m_closedBecause;
};

}  // namespace Orvex::ThriftExtension
