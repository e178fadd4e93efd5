#include "Driver/ThriftExtension/TETSSLContext.h"

#include <cerrno>
#include <cstring>

#include <openssl/err.h>
#include <thrift/transport/TSSLSocket.h>

namespace Orvex::ThriftExtension {

TETSSLContext::TETSSLContext() : m_context(SSL_CTX_new(TLS_client_method())) {
    if (m_context == nullptr) {
        throw apache::thrift::transport::TSSLException("SSL_CTX_new: " + ErrorText(errno));
    }
    SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
    SSL_CTX_set_mode(m_context, SSL_MODE_AUTO_RETRY);
    // A peer that closes without a TLS goodbye reads as the end of the stream, as a plain socket does;
    // Thrift's own framing tells a cut message from a whole one.
    SSL_CTX_set_options(m_context, SSL_OP_IGNORE_UNEXPECTED_EOF);
}

TETSSLContext::~TETSSLContext() {
    SSL_CTX_free(m_context);
}

std::string TETSSLContext::ErrorText(int savedErrno) {
    std::string text;
    text.reserve(512);
    while (const unsigned long code = ERR_get_error()) {
        if (!text.empty()) {
            text += "; ";
        }
        const char* reason = ERR_reason_error_string(code);
        text += reason != nullptr ? reason : "SSL error # " + std::to_string(code);
    }
    if (text.empty() && savedErrno != 0) {
        char buffer[256];
        text = strerror_r(savedErrno, buffer, sizeof buffer);
    }
    if (text.empty()) {
        text = "error code: " + std::to_string(savedErrno);
    }
    return text;
}

}  // namespace Orvex::ThriftExtension
