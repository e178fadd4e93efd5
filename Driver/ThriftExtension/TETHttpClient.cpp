#include "Driver/ThriftExtension/TETHttpClient.h"

#include <cstring>
#include <vector>

#include <thrift/transport/TTransportException.h>

#include "Driver/ThriftExtension/Base64.h"
#include "Driver/ThriftExtension/TEKrbTokenFactory.h"
#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"

namespace Orvex::ThriftExtension {

namespace {

using apache::thrift::transport::TTransportException;

// Headers the client writes itself; a custom header of the same name would contradict them.
constexpr const char* kReservedHeaders[] = {
    "Host",       "Cookie",        "Content-Type",        "Content-Length",    "Accept",
    "User-Agent", "Cache-Control", "Authorization",       "Transfer-Encoding", "Connection",
    "Expect",     "Upgrade",       "Proxy-Authorization",
};

bool IsTokenCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool IsToken(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        if (c == '\0' || !IsTokenCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool IsReserved(const std::string& name) {
    for (const char* reserved : kReservedHeaders) {
        if (Support::EqualsIgnoreAsciiCase(name, std::string(reserved))) {
            return true;
        }
    }
    return false;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The path as it may stand in a request line: characters a path may hold stay, an existing escape
// stays, everything else (spaces, line ends, non-ASCII bytes) is escaped.
std::string EncodePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded = path.empty() || path.front() != '/' ? "/" : "";
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        const bool escape =
            c == '%' && i + 2 < path.size() && IsHexDigit(path[i + 1]) && IsHexDigit(path[i + 2]);
        if (escape || (c != '%' && (IsTokenCharacter(c) || std::strchr("/:@!$&'()*+,;=?", c) != nullptr) &&
                       c != '^' && c != '`' && c != '|')) {
            encoded += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

bool IsSafeValue(const std::string& value) {
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

TETHttpClient::TETHttpClient(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                             const std::string& host, const std::string& port, TESettings* settings,
                             uint16_t* requestCounter, TEKrbTokenFactory* tokenFactory)
    : TEHttpTransport(std::move(transport)),
      m_host(host),
      m_port(port),
      m_path(EncodePath(settings->m_httpPath)),
      m_userAgent("Thrift/0.9.0 (C++/THttpClient)"),
      m_settings(settings),
      m_requestCounter(requestCounter),
      m_tokenFactory(tokenFactory) {
    if (!settings->m_httpUserAgent.empty()) {
        m_userAgent += ";" + settings->m_httpUserAgent;
    }
}

TETHttpClient::~TETHttpClient() = default;

std::string TETHttpClient::BuildHeaders(uint32_t bodyLength) {
    if (!IsSafeValue(m_userAgent)) {
        throw TTransportException(TTransportException::BAD_ARGS, "the HTTP user agent holds a line break");
    }
    // The Host header carries them as given: a line break would start a header of its own.
    if (!IsSafeValue(m_host) || !IsSafeValue(m_port)) {
        throw TTransportException(TTransportException::BAD_ARGS, "the HTTP host or port holds a line break");
    }
    const bool literalV6 = m_host.find(':') != std::string::npos;
    std::string headers = "POST " + m_path + " HTTP/1.1\r\n";
    headers +=
        "Host: " + (literalV6 ? "[" + m_host + "]" : m_host) + (m_port.empty() ? "" : ":" + m_port) + "\r\n";
    const std::string cookie = m_settings->GetSessionCookie(m_host, m_port);
    if (!cookie.empty()) {
        headers += "Cookie: JSESSIONID=" + cookie + "\r\n";
    }
    headers += "Content-Type: application/x-thrift\r\n";
    headers += "Content-Length: " + std::to_string(bodyLength) + "\r\n";
    headers += "Accept: application/x-thrift\r\n";
    headers += "User-Agent: " + m_userAgent + "\r\n";
    headers += "Cache-Control: no-cache\r\n";
    if (m_settings->m_httpAuthType == HTTP_BASIC) {
        headers += "Authorization: Basic " + m_settings->m_httpBasicCredentials + "\r\n";
    } else if (m_settings->m_httpAuthType == HTTP_NEGOTIATE) {
        if (m_tokenFactory == nullptr) {
            throw TEUtils::MakeError("TEKrbTokenFactoryNotInitialized");
        }
        std::string token;
        m_tokenFactory->GetBase64Token(token);
        headers += "Authorization: Negotiate " + token + "\r\n";
        m_negotiateSent = true;
    }
    for (const auto& [name, value] : m_settings->m_httpHeaders) {
        if (!IsToken(name) || !IsSafeValue(value)) {
            throw TTransportException(
                TTransportException::BAD_ARGS,
                "the custom HTTP header \"" + name + "\" is not a valid header name and value");
        }
        if (!IsReserved(name)) {
            headers += name + ": " + value + "\r\n";
        }
    }
    headers += "\r\n";
    return headers;
}

void TETHttpClient::flush() {
    m_negotiateSent = false;
    m_serviceToken.clear();
    uint8_t* body = nullptr;
    uint32_t bodyLength = 0;
    WriteBuffer().getBuffer(&body, &bodyLength);
    const std::string headers = BuildHeaders(bodyLength);
    Below().write(reinterpret_cast<const uint8_t*>(headers.data()), static_cast<uint32_t>(headers.size()));
    if (bodyLength > 0) {
        Below().write(body, bodyLength);
    }
    Below().flush();
    WriteBuffer().resetBuffer();
    ExpectResponse();
    if (m_requestCounter != nullptr) {
        ++*m_requestCounter;
    }
}

bool TETHttpClient::parseStatusLine(const std::string& line) {
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos) {
        throw TTransportException("Bad Status: " + line);
    }
    const std::string code = line.substr(first + 1, second - first - 1);
    if (code == "200") {
        return true;
    }
    if (code == "100") {
        return false;
    }
    if (code == "401" || code == "403") {
        throw TEUtils::MakeAuthError("TEAuthErrorWithDetails", {"Bad Status: " + line});
    }
    throw TTransportException("Bad Status: " + line);
}

void TETHttpClient::parseHeader(const std::string& line) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
        return;
    }
    const std::string value = line.substr(colon + 1);
    if (Support::StartsWithIgnoreAsciiCase(line, std::string("WWW-Authenticate:"))) {
        const size_t start = value.find_first_not_of(" \t");
        const std::string scheme = "Negotiate ";
        if (start != std::string::npos && Support::StartsWithIgnoreAsciiCase(value.substr(start), scheme)) {
            m_serviceToken = value.substr(start + scheme.size());
            const size_t end = m_serviceToken.find_last_not_of(" \t");
            m_serviceToken.erase(end == std::string::npos ? 0 : end + 1);
        }
    } else if (Support::StartsWithIgnoreAsciiCase(line, std::string("Transfer-Encoding"))) {
        if (value.size() >= 7 &&
            Support::EqualsIgnoreAsciiCase(value.substr(value.size() - 7), std::string("chunked"))) {
            SetChunked();
        }
    } else if (Support::StartsWithIgnoreAsciiCase(line, std::string("Content-Length"))) {
        SetContentLength(value);
    } else if (Support::StartsWithIgnoreAsciiCase(line, std::string("Set-Cookie: JSESSIONID="))) {
        const size_t equals = value.find('=');
        const size_t semicolon = value.find(';');
        if (equals == std::string::npos || (semicolon != std::string::npos && semicolon <= equals + 1)) {
            return;
        }
        const std::string cookie = value.substr(
            equals + 1, semicolon == std::string::npos ? std::string::npos : semicolon - equals - 1);
        // The cookie goes back into a request header: one that could break the header is not kept.
        if (IsSafeValue(cookie)) {
            m_settings->SetSessionCookie(m_host, m_port, cookie);
        }
    }
}

void TETHttpClient::headersDone() {
    if (!m_negotiateSent) {
        return;
    }
    m_negotiateSent = false;
    if (m_serviceToken.empty()) {
        if (m_serviceProven) {
            return;
        }
        throw TEUtils::MakeAuthError(
            "TEAuthErrorWithDetails",
            {"the server did not prove its Kerberos identity (no Negotiate answer)"});
    }
    std::vector<unsigned char> token;
    if (!Base64Decode(m_serviceToken, token) || !m_tokenFactory->CheckServiceToken(token)) {
        throw TEUtils::MakeAuthError("TEAuthErrorWithDetails",
                                     {"the server's Negotiate answer does not prove its Kerberos identity"});
    }
    m_serviceProven = true;
}

}  // namespace Orvex::ThriftExtension
