// TETSSLContext: one OpenSSL client context (trust, client certificate, verification), shared by a
// socket factory and every socket it made; freed with its last holder.
#pragma once

#include <string>

#include <openssl/ssl.h>

namespace Orvex::ThriftExtension {

class TETSSLContext {
public:
    // Throws TSSLException when OpenSSL cannot make the context.
    TETSSLContext();
    ~TETSSLContext();
    TETSSLContext(const TETSSLContext&) = delete;
    TETSSLContext& operator=(const TETSSLContext&) = delete;

    SSL_CTX* Get() const { return m_context; }

    // Every error OpenSSL has queued on this thread, joined by "; " (the queue is emptied); without
    // one, the text of savedErrno, or "error code: " and the number.
    static std::string ErrorText(int savedErrno);

private:
    SSL_CTX* m_context;
};

}  // namespace Orvex::ThriftExtension
