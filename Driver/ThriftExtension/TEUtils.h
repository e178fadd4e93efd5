// TEUtils: helpers the transports share: the Kerberos host name of a server, the errors the
// Thrift extensions raise, and the reading of a failed first exchange as a mismatch of the two ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <thrift/transport/TTransportException.h>

namespace apache::thrift {
class TConfiguration;
}
namespace apache::thrift::protocol {
class TProtocol;
}
namespace apache::thrift::transport {
class TSocket;
class TTransport;
class TSSLException;
}  // namespace apache::thrift::transport

namespace Orvex::Support {
class ErrorException;
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::ThriftExtension {

// The message file of the Thrift extensions.
constexpr int32_t THRIFT_EXTENSION_COMPONENT_ID = 200;

class TEUtils {
public:
    // "_HOST" (exactly) stands for the connection's host; the result is lower case (ASCII only).
    static std::string DeriveKerberosHostFQDN(const std::string& host, const std::string& krbHostFQDN,
                                              Support::ILogger* logger);

    // Both throw an ErrorException naming the likely mismatch (TLS against plain, SASL against no
    // SASL) when the failure of a first exchange shows one, and return otherwise.
    static void CheckSSLException(const apache::thrift::transport::TSSLException& exception, bool isSasl);
    static void CheckTransportException(const apache::thrift::transport::TTransportException& exception,
                                        bool isSasl, bool isTls);
    // Throws the ErrorException naming a TLS refusal (a server without TLS, or one that refused the
    // connection) when the failure, a TSSLException or one over a TLS socket, shows one; returns
    // otherwise. The socket may be null.
    static void CheckTlsRefusal(const apache::thrift::transport::TTransportException& exception,
                                const apache::thrift::transport::TSocket* socket);
    // Runs the step, which opens or uses a connection over the socket (null when it makes one). A TLS
    // refusal is the same however often the connection is opened anew: it is thrown as the
    // ErrorException naming it (CheckTlsRefusal) wherever it is met, any other failure unchanged.
    template <class Step>
    static auto NamingTlsRefusal(const apache::thrift::transport::TSocket* socket, Step&& step)
        -> decltype(step()) {
        try {
            return step();
        } catch (const apache::thrift::transport::TTransportException& exception) {
            CheckTlsRefusal(exception, socket);
            throw;
        }
    }

    // An error of the Thrift extensions' message file: SQLSTATE HY000, or 28000 for authentication.
    static Support::ErrorException MakeError(const char* key, const std::vector<std::string>& params = {});
    static Support::ErrorException MakeAuthError(const char* key,
                                                 const std::vector<std::string>& params = {});

    // The largest Thrift message a transport takes from a server, counted per message: a block of
    // fetched rows needs more than the library's default.
    static constexpr int kMaxMessageBytes = 256 * 1024 * 1024;
    static std::shared_ptr<apache::thrift::TConfiguration> MessageConfiguration();

    // The binary protocol over a server connection. The decoder would otherwise size a string or a
    // list by whatever length a reply announces, before a byte of it arrived: a string may be no
    // longer than a whole message, and a list, set or map hold at most maxElements entries.
    static std::shared_ptr<apache::thrift::protocol::TProtocol> MakeBinaryProtocol(
        std::shared_ptr<apache::thrift::transport::TTransport> transport, int32_t maxElements);
    // The fewest entries a container may always hold, whatever fewer rows a block asks for.
    static constexpr int32_t kMinContainerElements = 1024 * 1024;

    // Replaces the Thrift library's diagnostic output (standard error) with nothing, once per process.
    static void SilenceThriftOutput();

    // Whether the server has closed (or reset) a connection that waits for no reply, without waiting
    // and without taking a byte: a server restart or an idle time-out leaves such sockets behind, and
    // a request written to one is lost after the write itself succeeded.
    static bool PeerClosed(apache::thrift::transport::TSocket& socket);
};

}  // namespace Orvex::ThriftExtension
