#include "Driver/ThriftExtension/TESettings.h"

namespace Orvex::ThriftExtension {

namespace {

std::string Origin(const std::string& host, const std::string& port) {
    return host + '\n' + port;
}

}  // namespace

std::string TESettings::GetSessionCookie(const std::string& host, const std::string& port) const {
    std::lock_guard<std::mutex> lock(m_cookieLock);
    return m_cookieOrigin == Origin(host, port) ? m_sessionCookie : std::string();
}

void TESettings::SetSessionCookie(const std::string& host, const std::string& port,
                                  const std::string& cookie) {
    std::lock_guard<std::mutex> lock(m_cookieLock);
    m_sessionCookie = cookie;
    m_cookieOrigin = Origin(host, port);
}

}  // namespace Orvex::ThriftExtension
