#include "TestServer/HttpSessionCookies.h"

#include <openssl/rand.h>

#include <thrift/transport/TTransportException.h>

namespace Orvex::TestServer {

std::string HttpSessionCookies::Issue() {
    unsigned char random[16];
    if (RAND_bytes(random, sizeof random) != 1) {
        throw apache::thrift::transport::TTransportException(
            apache::thrift::transport::TTransportException::INTERNAL_ERROR, "no random bytes for a cookie");
    }
    static const char digits[] = "0123456789abcdef";
    std::string value;
    for (const unsigned char byte : random) {
        value += digits[byte >> 4];
        value += digits[byte & 15];
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_order.size() == MaxCookies) {
        m_known.erase(m_order.front());
        m_order.pop_front();
    }
    m_known.insert(value);
    m_order.push_back(value);
    return value;
}

bool HttpSessionCookies::Knows(const std::string& value) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_known.count(value) != 0;
}

}  // namespace Orvex::TestServer
