// TEStreamGuard: runs the calls of one client connection and closes its socket when a call may have
// left the stream out of step, so that the next use finds the connection lost and makes it again
// instead of reading the rest of a spoiled reply, or waiting for one that never comes.
#pragma once

#include <memory>

#include <thrift/TApplicationException.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TTransportException.h>

namespace apache::thrift::transport {
class TSocket;
class TTransport;
}  // namespace apache::thrift::transport

namespace Orvex::ThriftExtension {

class TEStreamGuard {
public:
    // The socket the connection talks over and the transport its replies are read from; without a
    // socket nothing is closed.
    TEStreamGuard(std::shared_ptr<apache::thrift::transport::TSocket> socket,
                  std::shared_ptr<apache::thrift::transport::TTransport> input);

    // A reader that failed part-way, a reply that was not the call's, a failed or timed-out transport,
    // and bytes left over after a reply each mean that the next bytes on the stream belong to no reply
    // the client will ask for. The call's exception reaches the caller unchanged.
    template <class Call>
    void Run(Call&& call) {
        try {
            call();
        } catch (const apache::thrift::transport::TTransportException&) {
            Close();
            throw;
        } catch (const apache::thrift::protocol::TProtocolException&) {
            Close();
            throw;
        } catch (const apache::thrift::TApplicationException&) {
            Close();
            throw;
        }
        if (HasUnreadBytes()) {
            Close();
        }
    }

private:
    void Close() noexcept;
    bool HasUnreadBytes() const;

    std::shared_ptr<apache::thrift::transport::TSocket> m_socket;
    std::shared_ptr<apache::thrift::transport::TTransport> m_input;
};

}  // namespace Orvex::ThriftExtension
