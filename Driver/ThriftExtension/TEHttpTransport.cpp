#include "Driver/ThriftExtension/TEHttpTransport.h"

#include <algorithm>
#include <cstring>

#include <thrift/transport/TTransportException.h>

#include "Driver/ThriftExtension/TEUtils.h"

namespace Orvex::ThriftExtension {

namespace {

using apache::thrift::transport::TTransportException;

// Large enough that a stream of bodies costs one system call per 64 KiB.
constexpr size_t kReceiveBufferSize = 64 * 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

TEHttpTransport::TEHttpTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport)
    : TVirtualTransport(TEUtils::MessageConfiguration()),
      m_transport(std::move(transport)),
      m_receive(kReceiveBufferSize) {}

TEHttpTransport::~TEHttpTransport() = default;

void TEHttpTransport::write(const uint8_t* buffer, uint32_t length) {
    m_writeBuffer.write(buffer, length);
}

uint32_t TEHttpTransport::read(uint8_t* buffer, uint32_t length) {
    if (m_readHeaders) {
        ReadHeaders();
    }
    const uint32_t count = ReadBody(buffer, length);
    countConsumedMessageBytes(count);
    return count;
}

uint32_t TEHttpTransport::ReadBody(uint8_t* buffer, uint32_t length) {
    if (m_chunked && m_bodyLeft == 0 && !NextChunk()) {
        return 0;
    }
    if (m_bodyLeft == 0) {
        // The body is over; the next response is read only after the next request.
        return 0;
    }
    const uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(length, m_bodyLeft));
    uint32_t count = 0;
    if (m_receivePosition < m_receiveLength) {
        count = static_cast<uint32_t>(std::min<size_t>(wanted, m_receiveLength - m_receivePosition));
        std::memcpy(buffer, m_receive.data() + m_receivePosition, count);
        m_receivePosition += count;
    } else if (wanted >= m_receive.size()) {
        // A large read goes straight to the caller, without a copy.
        count = m_transport->read(buffer, wanted);
        if (count == 0) {
            throw TTransportException("Could not refill buffer");
        }
    } else {
        m_receivePosition = m_receiveLength = 0;
        Refill();
        count = static_cast<uint32_t>(std::min<size_t>(wanted, m_receiveLength));
        std::memcpy(buffer, m_receive.data(), count);
        m_receivePosition = count;
    }
    m_bodyLeft -= count;
    if (m_chunked && m_bodyLeft == 0) {
        ReadLine();  // the line end after the chunk's data
    }
    return count;
}

bool TEHttpTransport::NextChunk() {
    if (m_chunkedDone) {
        return false;
    }
    std::string line = ReadLine();
    line.resize(std::min(line.find(';'), line.size()));
    uint64_t size = 0;
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) {
        ++i;
    }
    for (; i < line.size() && HexDigit(line[i]) >= 0; ++i) {
        size = size * 16 + static_cast<uint64_t>(HexDigit(line[i]));
        if (size > kMaxChunk) {
            throw TTransportException("HTTP chunk longer than " + std::to_string(kMaxChunk) + " bytes");
        }
    }
    if (size == 0) {
        uint32_t lines = 0;
        while (!ReadHeaderLine(lines).empty()) {
        }
        m_chunkedDone = true;
        return false;
    }
    m_bodyLeft = size;
    return true;
}

uint32_t TEHttpTransport::readEnd() {
    uint8_t discard[4096];
    while (!m_readHeaders && (m_bodyLeft > 0 || (m_chunked && !m_chunkedDone))) {
        ReadBody(discard, sizeof discard);
    }
    // A reply that came in a response of its own, a late copy of an earlier one, is followed by the
    // response that carries the answer.
    m_readHeaders = true;
    resetConsumedMessageSize();
    return 0;
}

void TEHttpTransport::ReadHeaders() {
    m_chunked = false;
    m_chunkedDone = false;
    m_bodyLeft = 0;
    bool statusLine = true;
    bool final = false;
    uint32_t lines = 0;
    while (true) {
        const std::string line = ReadHeaderLine(lines);
        if (line.empty()) {
            if (final) {
                break;
            }
            // The end of an interim (100) block: the real status line follows.
            statusLine = true;
            continue;
        }
        if (statusLine) {
            final = parseStatusLine(line);
            statusLine = false;
        } else {
            parseHeader(line);
        }
    }
    m_readHeaders = false;
    headersDone();
}

void TEHttpTransport::SetContentLength(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && IsBlank(value[i])) {
        ++i;
    }
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        if (value[i] == '-') {
            throw TTransportException("Bad Content-Length: " + value);
        }
        ++i;
    }
    uint64_t length = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        length = length * 10 + static_cast<uint64_t>(value[i] - '0');
        if (length > static_cast<uint64_t>(TEUtils::kMaxMessageBytes)) {
            throw TTransportException("Bad Content-Length: " + value);
        }
    }
    m_chunked = false;
    m_bodyLeft = length;
}

std::string TEHttpTransport::ReadHeaderLine(uint32_t& io_lines) {
    if (++io_lines > kMaxHeaderLines) {
        throw TTransportException("HTTP response with more than " + std::to_string(kMaxHeaderLines) +
                                  " header lines");
    }
    return ReadLine();
}

std::string TEHttpTransport::ReadLine() {
    static constexpr char kLineEnd[] = "\r\n";
    while (true) {
        const uint8_t* begin = m_receive.data() + m_receivePosition;
        const uint8_t* end = m_receive.data() + m_receiveLength;
        const uint8_t* found = std::search(begin, end, kLineEnd, kLineEnd + 2);
        if (found != end) {
            std::string line(reinterpret_cast<const char*>(begin), static_cast<size_t>(found - begin));
            m_receivePosition = static_cast<size_t>(found - m_receive.data()) + 2;
            return line;
        }
        const size_t unread = static_cast<size_t>(end - begin);
        if (unread > kMaxHeaderLine) {
            throw TTransportException("HTTP header line longer than " + std::to_string(kMaxHeaderLine) +
                                      " bytes");
        }
        std::memmove(m_receive.data(), begin, unread);
        m_receivePosition = 0;
        m_receiveLength = unread;
        Refill();
    }
}

void TEHttpTransport::Refill() {
    if (m_receiveLength == m_receive.size()) {
        m_receive.resize(m_receive.size() * 2);
    }
    const uint32_t room = static_cast<uint32_t>(m_receive.size() - m_receiveLength);
    const uint32_t got = m_transport->read(m_receive.data() + m_receiveLength, room);
    if (got == 0) {
        throw TTransportException("Could not refill buffer");
    }
    m_receiveLength += got;
}

}  // namespace Orvex::ThriftExtension
