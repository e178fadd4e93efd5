#include "Driver/ThriftExtension/TETSSLSocketFactory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <openssl/ssl.h>
#include <thrift/transport/TSSLSocket.h>

#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETSSLContext.h"
#include "Driver/ThriftExtension/TETSSLDebugSocket.h"
#include "Driver/ThriftExtension/TETSSLSocket.h"

namespace Orvex::ThriftExtension {

namespace {

using apache::thrift::transport::TSSLException;
using apache::thrift::transport::TTransportException;

int TETSSLSocketFactoryPasswordCallback(char* buffer, int size, int /*rwflag*/, void* userData) {
    return static_cast<TETSSLSocketFactory*>(userData)->supplyKeyPassword(buffer, size);
}

}  // namespace

TETSSLSocketFactory::TETSSLSocketFactory(const TESettings* settings, Support::ILogger* logger)
    : m_context(std::make_shared<TETSSLContext>()), m_settings(settings), m_logger(logger) {
    if (m_settings->m_trustedCertsPath.empty()) {
        if (SSL_CTX_set_default_verify_paths(m_context->Get()) != 1) {
            throw TSSLException("SSL_CTX_set_default_verify_paths: " + TETSSLContext::ErrorText(errno));
        }
    } else {
        loadTrustedCertificates(m_settings->m_trustedCertsPath.c_str());
    }
    if (m_settings->m_useTwoWaySSL) {
        loadCertificateChain(m_settings->m_clientCert.c_str(), "PEM");
        SSL_CTX_set_default_passwd_cb(m_context->Get(), TETSSLSocketFactoryPasswordCallback);
        SSL_CTX_set_default_passwd_cb_userdata(m_context->Get(), this);
        loadPrivateKey(m_settings->m_clientPrivateKeyFile.c_str(), "PEM");
        // The key is decrypted now; the callback must not outlive this factory inside the context.
        SSL_CTX_set_default_passwd_cb(m_context->Get(), nullptr);
        SSL_CTX_set_default_passwd_cb_userdata(m_context->Get(), nullptr);
    }
    SSL_CTX_set_verify(m_context->Get(), SSL_VERIFY_PEER, TETSSLSocket::VerifyCallback);
}

TETSSLSocketFactory::~TETSSLSocketFactory() = default;

std::shared_ptr<TETSSLSocket> TETSSLSocketFactory::newSocket(const std::string& host, uint16_t port,
                                                             Support::ILogger* logger) {
    if (logger != nullptr && m_settings->m_isEnableDebugLogging) {
        return std::make_shared<TETSSLDebugSocket>(m_context, host, port, m_settings, logger);
    }
    return std::make_shared<TETSSLSocket>(m_context, host, port, m_settings,
                                          logger != nullptr ? logger : m_logger);
}

void TETSSLSocketFactory::setCipherList(const std::string& ciphers) {
    const int accepted = SSL_CTX_set_cipher_list(m_context->Get(), ciphers.c_str());
    const std::string queued = TETSSLContext::ErrorText(0);
    if (accepted != 1) {
        throw TSSLException(queued.rfind("error code: ", 0) == 0 ? "None of specified ciphers are supported"
                                                                 : "SSL_CTX_set_cipher_list: " + queued);
    }
}

void TETSSLSocketFactory::loadCertificateChain(const char* path, const char* format) {
    if (path == nullptr || format == nullptr || *path == '\0') {
        throw TTransportException(TTransportException::BAD_ARGS,
                                  "loadCertificateChain: either <path> or <format> is NULL");
    }
    if (std::strcmp(format, "PEM") != 0) {
        throw TSSLException(std::string("Unsupported certificate format: ") + format);
    }
    if (SSL_CTX_use_certificate_chain_file(m_context->Get(), path) != 1) {
        throw TSSLException("SSL_CTX_use_certificate_chain_file: " + TETSSLContext::ErrorText(errno));
    }
}

void TETSSLSocketFactory::loadPrivateKey(const char* path, const char* format) {
    if (path == nullptr || format == nullptr || *path == '\0') {
        throw TTransportException(TTransportException::BAD_ARGS,
                                  "loadPrivateKey: either <path> or <format> is NULL");
    }
    if (std::strcmp(format, "PEM") != 0) {
        return;
    }
    if (SSL_CTX_use_PrivateKey_file(m_context->Get(), path, SSL_FILETYPE_PEM) != 1) {
        throw TSSLException("SSL_CTX_use_PrivateKey_file: " + TETSSLContext::ErrorText(errno));
    }
}

void TETSSLSocketFactory::loadTrustedCertificates(const char* path) {
    if (path == nullptr || *path == '\0') {
        throw TTransportException(TTransportException::BAD_ARGS, "loadTrustedCertificates: <path> is NULL");
    }
    if (SSL_CTX_load_verify_locations(m_context->Get(), path, nullptr) != 1) {
        throw TSSLException("SSL_CTX_load_verify_locations: " + TETSSLContext::ErrorText(errno));
    }
}

int TETSSLSocketFactory::supplyKeyPassword(char* buffer, int size) {
    const std::string& password = m_settings->m_clientPrivateKeyPassword;
    const int length =
        static_cast<int>(std::min<size_t>(password.size(), static_cast<size_t>(std::max(size, 0))));
    std::memcpy(buffer, password.data(), static_cast<size_t>(length));
    return length;
}

}  // namespace Orvex::ThriftExtension
