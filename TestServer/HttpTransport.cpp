#include "TestServer/HttpTransport.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include <thrift/transport/TTransportException.h>

#include "TestServer/HttpSessionCookies.h"
#include "TestServer/KerberosAcceptor.h"

namespace Orvex::TestServer {

namespace {

using apache::thrift::transport::TTransportException;

std::string HttpTransportLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Standard base64 with padding; false for anything else.
bool DecodeBase64(const std::string& encoded, std::string& decoded) {
    if (encoded.empty() || encoded.size() % 4 != 0) {
        return false;
    }
    decoded.assign(encoded.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                       reinterpret_cast<const unsigned char*>(encoded.data()),
                                       static_cast<int>(encoded.size()));
    // The decoder counts the padding as bytes.
    const size_t padding = encoded.size() - encoded.find_last_not_of('=') - 1;
    if (length < 0 || padding > 2) {
        return false;
    }
    decoded.resize(static_cast<size_t>(length) - padding);
    return true;
}

std::string EncodeBase64(const void* data, size_t length) {
    std::string encoded((length + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                        static_cast<const unsigned char*>(data), static_cast<int>(length));
    encoded.resize(static_cast<size_t>(written));
    return encoded;
}

std::string HttpTransportTrim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    default:
        return "Error";
    }
}

bool EqualSecret(const std::string& expected, const std::string& given) {
    return expected.size() == given.size() && CRYPTO_memcmp(expected.data(), given.data(), given.size()) == 0;
}

}  // namespace

HttpTransport::HttpTransport(std::shared_ptr<apache::thrift::transport::TTransport> socket,
                             const std::map<std::string, std::string>* users,
                             const KerberosAcceptor* acceptor, HttpSessionCookies& cookies,
                             uint32_t maxBodyBytes, std::string cookieName)
    : m_socket(std::move(socket)),
      m_users(users),
      m_acceptor(acceptor),
      m_cookies(cookies),
      m_maxBodyBytes(maxBodyBytes),
      m_input(16 * 1024),
      m_cookieName(std::move(cookieName)) {}

bool HttpTransport::peek() {
    return m_bodyPosition < m_body.size() || m_inputPosition < m_inputEnd || m_socket->peek();
}

uint32_t HttpTransport::read(uint8_t* buffer, uint32_t length) {
    if (m_bodyPosition == m_body.size()) {
        NextRequest();
    }
    const auto count = static_cast<uint32_t>(std::min<size_t>(length, m_body.size() - m_bodyPosition));
    std::copy_n(m_body.data() + m_bodyPosition, count, buffer);
    m_bodyPosition += count;
    return count;
}

void HttpTransport::flush() {
    std::string headers = "Content-Type: application/x-thrift\r\n";
    if (m_sendCookie) {
        headers +=
            "Set-Cookie: " + m_cookieName + "=" + m_cookie + "; Path=" + ServicePath + "; HttpOnly\r\n";
        m_sendCookie = false;
    }
    if (!m_mutualToken.empty()) {
        // The server's half of mutual authentication, for the client to check.
        headers += "WWW-Authenticate: Negotiate " + m_mutualToken + "\r\n";
        m_mutualToken.clear();
    }
    std::string reply;
    reply.swap(m_reply);
    Answer(200, headers, reply);
}

void HttpTransport::NextRequest() {
    if (m_closeAfterReply) {
        throw TTransportException(TTransportException::END_OF_FILE, "HTTP client asked to close");
    }
    while (true) {
        m_body.clear();
        m_bodyPosition = 0;
        const Request request = ReadHead();
        m_closeAfterReply = request.close;
        ReadBody(request);
        const size_t query = request.target.find('?');
        int status = 200;
        std::string headers;
        if (request.target.substr(0, query) != ServicePath) {
            status = 404;
        } else if (request.method != "POST") {
            status = 405;
            headers = "Allow: POST\r\n";
        } else if (!Authenticated(request)) {
            status = 401;
            headers = m_acceptor != nullptr ? "WWW-Authenticate: Negotiate\r\n"
                                            : "WWW-Authenticate: Basic realm=\"HiveServer2\"\r\n";
        } else if (m_body.empty()) {
            status = 400;
        }
        if (status == 200) {
            return;
        }
        m_body.clear();
        Answer(status, headers, std::string(Reason(status)) + "\n");
        if (m_closeAfterReply) {
            throw TTransportException(TTransportException::END_OF_FILE, "HTTP client asked to close");
        }
    }
}

HttpTransport::Request HttpTransport::ReadHead() {
    std::string line = ReadLine(400);
    // A client may send a stray line end between requests.
    for (int blank = 0; line.empty() && blank < 4; ++blank) {
        line = ReadLine(400);
    }
    Request request;
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (first == 0 || second == std::string::npos || second == first + 1 ||
        line.find(' ', second + 1) != std::string::npos) {
        Refuse(400, "malformed HTTP request line");
    }
    request.method = line.substr(0, first);
    request.target = line.substr(first + 1, second - first - 1);
    const std::string version = line.substr(second + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        Refuse(400, "unsupported HTTP version");
    }
    bool keepAlive = version == "HTTP/1.1";
    bool hasAuthorization = false;
    for (int count = 0;; ++count) {
        line = ReadLine(431);
        if (line.empty()) {
            break;
        }
        if (count == MaxHeaderLines) {
            Refuse(431, "too many HTTP header lines");
        }
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string::npos || line.find_first_of(" \t") < colon) {
            Refuse(400, "malformed HTTP header line");
        }
        const std::string name = HttpTransportLower(line.substr(0, colon));
        const std::string value = HttpTransportTrim(line.substr(colon + 1));
        if (name == "content-length") {
            uint64_t length = 0;
            const auto parsed = std::from_chars(value.data(), value.data() + value.size(), length);
            if (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() ||
                (request.hasLength && request.length != length)) {
                Refuse(400, "malformed Content-Length");
            }
            request.hasLength = true;
            request.length = length;
        } else if (name == "transfer-encoding") {
            if (HttpTransportLower(value) != "chunked" || request.chunked) {
                Refuse(501, "unsupported Transfer-Encoding: " + value);
            }
            request.chunked = true;
        } else if (name == "authorization") {
            if (hasAuthorization) {
                Refuse(400, "more than one Authorization header");
            }
            hasAuthorization = true;
            request.authorization = value;
        } else if (name == "cookie") {
            request.cookies += (request.cookies.empty() ? "" : "; ") + value;
        } else if (name == "connection") {
            const std::string options = HttpTransportLower(value);
            keepAlive = options.find("close") == std::string::npos &&
                        (keepAlive || options.find("keep-alive") != std::string::npos);
        }
    }
    if (request.chunked && request.hasLength) {
        Refuse(400, "both Content-Length and Transfer-Encoding");
    }
    request.close = !keepAlive;
    return request;
}

void HttpTransport::ReadBody(const Request& request) {
    if (request.chunked) {
        ReadChunkedBody();
    } else if (request.length > m_maxBodyBytes) {
        Refuse(413, "request body of " + std::to_string(request.length) + " bytes exceeds the limit of " +
                        std::to_string(m_maxBodyBytes));
    } else {
        AppendBody(request.length);
    }
}

void HttpTransport::ReadChunkedBody() {
    while (true) {
        const std::string line = ReadLine(400);
        const std::string size = HttpTransportTrim(line.substr(0, line.find(';')));
        uint64_t length = 0;
        const auto parsed = std::from_chars(size.data(), size.data() + size.size(), length, 16);
        if (size.empty() || parsed.ec != std::errc() || parsed.ptr != size.data() + size.size()) {
            Refuse(400, "malformed chunk size");
        }
        if (length > m_maxBodyBytes - m_body.size()) {
            Refuse(413, "request body exceeds the limit of " + std::to_string(m_maxBodyBytes) + " bytes");
        }
        if (length == 0) {
            break;
        }
        AppendBody(length);
        if (!ReadLine(400).empty()) {
            Refuse(400, "chunk longer than its size");
        }
    }
    // Trailer fields are read and dropped.
    for (int count = 0; !ReadLine(431).empty(); ++count) {
        if (count == MaxHeaderLines) {
            Refuse(431, "too many HTTP trailer lines");
        }
    }
}

// Grows the body as the bytes arrive, so a client that announces a large body and sends nothing
// holds no memory for it.
void HttpTransport::AppendBody(uint64_t length) {
    while (length > 0) {
        if (m_inputPosition == m_inputEnd) {
            Fill();
        }
        const size_t count = static_cast<size_t>(std::min<uint64_t>(length, m_inputEnd - m_inputPosition));
        m_body.append(reinterpret_cast<const char*>(m_input.data() + m_inputPosition), count);
        m_inputPosition += count;
        length -= count;
    }
}

std::string HttpTransport::ReadLine(int status) {
    std::string line;
    while (true) {
        const uint8_t byte = ReadByte();
        if (byte == '\n') {
            break;
        }
        if (line.size() == MaxHeaderLineBytes) {
            Refuse(status, "HTTP line longer than " + std::to_string(MaxHeaderLineBytes) + " bytes");
        }
        line += static_cast<char>(byte);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

uint8_t HttpTransport::ReadByte() {
    if (m_inputPosition == m_inputEnd) {
        Fill();
    }
    return m_input[m_inputPosition++];
}

void HttpTransport::Fill() {
    m_inputPosition = 0;
    m_inputEnd = m_socket->read(m_input.data(), static_cast<uint32_t>(m_input.size()));
    if (m_inputEnd == 0) {
        throw TTransportException(TTransportException::END_OF_FILE, "HTTP client closed the connection");
    }
}

bool HttpTransport::Authenticated(const Request& request) {
    if (m_users == nullptr && m_acceptor == nullptr) {
        return true;
    }
    if (CarriesCookie(request.cookies)) {
        return true;
    }
    if (!Accepts(request.authorization)) {
        return false;
    }
    if (m_cookie.empty()) {
        m_cookie = m_cookies.Issue();
    }
    m_sendCookie = true;
    return true;
}

bool HttpTransport::CarriesCookie(const std::string& cookies) const {
    size_t start = 0;
    while (start < cookies.size()) {
        size_t end = cookies.find(';', start);
        if (end == std::string::npos) {
            end = cookies.size();
        }
        const std::string pair = HttpTransportTrim(cookies.substr(start, end - start));
        const size_t equals = pair.find('=');
        if (equals != std::string::npos && pair.compare(0, equals, m_cookieName) == 0 &&
            m_cookies.Knows(pair.substr(equals + 1))) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool HttpTransport::Accepts(const std::string& authorization) {
    const size_t space = authorization.find(' ');
    std::string decoded;
    if (space == std::string::npos ||
        !DecodeBase64(HttpTransportTrim(authorization.substr(space + 1)), decoded)) {
        return false;
    }
    const std::string scheme = HttpTransportLower(authorization.substr(0, space));
    if (scheme == "negotiate" && m_acceptor != nullptr) {
        return AcceptsNegotiate(decoded);
    }
    const size_t colon = decoded.find(':');
    if (scheme != "basic" || m_users == nullptr || colon == std::string::npos) {
        return false;
    }
    const auto known = m_users->find(decoded.substr(0, colon));
    return known != m_users->end() && EqualSecret(known->second, decoded.substr(colon + 1));
}

bool HttpTransport::AcceptsNegotiate(std::string& token) {
    // A Kerberos ticket completes in one round; anything asking for more is refused.
    gss_ctx_id_t context = GSS_C_NO_CONTEXT;
    gss_buffer_desc input{token.size(), token.data()};
    gss_buffer_desc output{0, nullptr};
    OM_uint32 minor = 0;
    const OM_uint32 major =
        gss_accept_sec_context(&minor, &context, m_acceptor->Credentials(), &input, GSS_C_NO_CHANNEL_BINDINGS,
                               nullptr, nullptr, &output, nullptr, nullptr, nullptr);
    const bool complete = major == GSS_S_COMPLETE;
    if (complete && output.length > 0) {
        m_mutualToken = EncodeBase64(output.value, output.length);
    }
    gss_release_buffer(&minor, &output);
    if (context != GSS_C_NO_CONTEXT) {
        gss_delete_sec_context(&minor, &context, GSS_C_NO_BUFFER);
    }
    return complete;
}

void HttpTransport::Answer(int status, const std::string& extraHeaders, const std::string& body) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n" + extraHeaders +
                       "Content-Length: " + std::to_string(body.size()) + "\r\n";
    if (m_closeAfterReply) {
        head += "Connection: close\r\n";
    }
    head += "\r\n";
    m_socket->write(reinterpret_cast<const uint8_t*>(head.data()), static_cast<uint32_t>(head.size()));
    m_socket->write(reinterpret_cast<const uint8_t*>(body.data()), static_cast<uint32_t>(body.size()));
    m_socket->flush();
}

void HttpTransport::Refuse(int status, const std::string& message) {
    m_closeAfterReply = true;
    try {
        Answer(status, "Content-Type: text/plain\r\n", message + "\n");
    } catch (const TTransportException&) {
        // The client is gone already: the connection closes either way.
    }
    throw TTransportException(TTransportException::CORRUPTED_DATA, "bad HTTP request: " + message);
}

}  // namespace Orvex::TestServer
