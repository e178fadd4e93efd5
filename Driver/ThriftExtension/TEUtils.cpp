#include "Driver/ThriftExtension/TEUtils.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>

#include <thrift/TConfiguration.h>
#include <thrift/TOutput.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TSSLSocket.h>
#include <thrift/transport/TTransportException.h>

#include "Driver/ThriftExtension/TEReplyCheckingProtocol.h"
#include "Driver/ThriftExtension/TETSSLSocket.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::ThriftExtension {

namespace {

using apache::thrift::transport::TTransportException;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::vector<Support::orvex_wstring> Wide(const std::vector<std::string>& params) {
    return std::vector<Support::orvex_wstring>(params.begin(), params.end());
}

void DiscardOutput(const char*) {}

// An alert is the server's own word on the TLS session (a client certificate it wants or refuses, a CA
// it does not know). Under TLS 1.3 the client finishes its handshake before the server checks the
// certificate, so the refusal arrives at the first write or read, where it is no SASL mismatch.
void ThrowIfTlsRefusal(const std::string& text) {
    if (Contains(text, " alert ")) {
        throw TEUtils::MakeError("TESSLRefusedByServerError", {text});
    }
    // OpenSSL 3 reports a plain peer as a record it cannot parse rather than as a system error.
    if (Contains(text, "SSL_connect: errno =") || Contains(text, "SSL_connect: error code:") ||
        text == "SSL_connect: Resource temporarily unavailable" ||
        (Contains(text, "SSL_connect:") &&
         (Contains(text, "wrong version number") || Contains(text, "packet length too long")))) {
        throw TEUtils::MakeError("TESSLCxnToNonSSLServerError", {text});
    }
}

}  // namespace

std::string TEUtils::DeriveKerberosHostFQDN(const std::string& host, const std::string& krbHostFQDN,
                                            Support::ILogger* logger) {
    std::string result = krbHostFQDN;
    if (krbHostFQDN == "_HOST") {
        result = host;
        if (logger != nullptr && logger->GetLogLevel() >= Support::LOG_DEBUG) {
            logger->LogDebug("Orvex::ThriftExtension", "TEUtils", "DeriveKerberosHostFQDN",
                             "Special value _HOST specified for Host FQDN connfiguration. Using %s for Host "
                             "FQDN instead.",
                             host.c_str());
        }
    }
    Support::ToLowerAsciiInPlace(result);
    return result;
}

void TEUtils::CheckSSLException(const apache::thrift::transport::TSSLException& exception, bool isSasl) {
    const std::string text = exception.what();
    ThrowIfTlsRefusal(text);
    if (Contains(text, "SSL_read:")) {
        throw MakeError(isSasl ? "TESASLClientToNOSASLServer" : "TENOSASLClientToSASLServer", {text});
    }
}

void TEUtils::CheckTlsRefusal(const TTransportException& exception,
                              const apache::thrift::transport::TSocket* socket) {
    if (dynamic_cast<const apache::thrift::transport::TSSLException*>(&exception) != nullptr ||
        dynamic_cast<const TETSSLSocket*>(socket) != nullptr) {
        ThrowIfTlsRefusal(exception.what());
    }
}

void TEUtils::CheckTransportException(const TTransportException& exception, bool isSasl, bool isTls) {
    const std::string text = exception.what();
    // A server that reads a SASL login as a Thrift message waits for the rest of a message that never
    // comes. A plain client's silent server shows nothing: the time-out is reported as it is.
    if (exception.getType() == TTransportException::TIMED_OUT) {
        if (isSasl) {
            throw MakeError("TESASLClientToNOSASLServer", {text});
        }
        return;
    }
    if (isTls) {
        // A request that could not leave is reported as a transport failure of its own kind, which
        // keeps the TLS failure's text but not its type.
        ThrowIfTlsRefusal(text);
        return;
    }
    // A TLS server answers plain bytes by closing the connection, at most after an alert or a
    // handshake record, whose first byte (21 or 22) a SASL client reads as its status; a SASL server
    // closes on a plain client's message too. Other bytes are no sign of either: their error names them
    // as they are.
    const bool closed = exception.getType() == TTransportException::END_OF_FILE ||
                        Support::EqualsIgnoreAsciiCase(text, std::string("Could not refill buffer"));
    if (closed && !isSasl) {
        throw MakeError("TEServerClosedWithoutAnswer", {text});
    }
    if (closed || text == "invalid sasl status 21" || text == "invalid sasl status 22") {
        throw MakeError("TENonSSLCxnToSSLServerError", {text});
    }
}

Support::ErrorException TEUtils::MakeError(const char* key, const std::vector<std::string>& params) {
    return Support::ErrorException(Support::DIAG_GENERAL_ERROR, THRIFT_EXTENSION_COMPONENT_ID, key,
                                   Wide(params));
}

Support::ErrorException TEUtils::MakeAuthError(const char* key, const std::vector<std::string>& params) {
    return Support::ErrorException(Support::SQLState("28000"), THRIFT_EXTENSION_COMPONENT_ID, key,
                                   Wide(params));
}

std::shared_ptr<apache::thrift::TConfiguration> TEUtils::MessageConfiguration() {
    return std::make_shared<apache::thrift::TConfiguration>(kMaxMessageBytes);
}

std::shared_ptr<apache::thrift::protocol::TProtocol> TEUtils::MakeBinaryProtocol(
    std::shared_ptr<apache::thrift::transport::TTransport> transport, int32_t maxElements) {
    return std::make_shared<TEReplyCheckingProtocol>(std::move(transport), kMaxMessageBytes,
                                                     std::max(maxElements, kMinContainerElements));
}

void TEUtils::SilenceThriftOutput() {
    static std::once_flag once;
    std::call_once(once, [] { apache::thrift::GlobalOutput.setOutputFunction(DiscardOutput); });
}

bool TEUtils::PeerClosed(apache::thrift::transport::TSocket& socket) {
    // The socket's own: a TLS socket says it is not open until its handshake, which runs on first use.
    if (!socket.TSocket::isOpen()) {
        return true;
    }
    const int fd = socket.getSocketFD();
    pollfd state{fd, POLLIN | POLLRDHUP, 0};
    if (poll(&state, 1, 0) <= 0) {
        return false;  // nothing to read: alive, or a poll failure that the next call will meet itself
    }
    // The server shut its side: a TLS server may have sent a closing alert first, so pending bytes
    // alone say nothing.
    if ((state.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return true;
    }
    char byte = 0;
    const ssize_t peeked = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

}  // namespace Orvex::ThriftExtension
