#include "Driver/ThriftExtension/TESaslTransport.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Driver/ThriftExtension/SaslExceedRecBufSizeException.h"
#include "Driver/ThriftExtension/TESaslClient.h"
#include "Driver/ThriftExtension/TEUtils.h"

namespace Orvex::ThriftExtension {

namespace {

using apache::thrift::transport::TTransportException;

uint32_t ReadBigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

void WriteBigEndian32(uint32_t value, uint8_t* bytes) {
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
}

}  // namespace

TESaslTransport::TESaslTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                                 std::shared_ptr<TESaslClient> client, uint32_t readBufferSize)
    : TVirtualTransport(TEUtils::MessageConfiguration()),
      m_transport(std::move(transport)),
      m_client(std::move(client)),
      m_readBuffer(std::clamp<uint32_t>(readBufferSize, 1024, 65536)) {}

TESaslTransport::~TESaslTransport() = default;

bool TESaslTransport::isOpen() const {
    return m_transport->isOpen();
}

bool TESaslTransport::peek() {
    return m_readNext != m_readEnd || m_decodedLeft > 0 || m_transport->peek();
}

void TESaslTransport::close() {
    m_transport->close();
}

void TESaslTransport::flush() {
    m_transport->flush();
}

void TESaslTransport::SendMessage(Status status, const uint8_t* payload, uint32_t length, bool flush) {
    uint8_t header[5];
    header[0] = status;
    WriteBigEndian32(length, header + 1);
    m_transport->write(header, sizeof header);
    if (payload != nullptr && length > 0) {
        m_transport->write(payload, length);
    }
    if (flush) {
        m_transport->flush();
    }
}

const std::vector<uint8_t>& TESaslTransport::ReceiveMessage(Status& status) {
    uint8_t header[5];
    m_transport->readAll(header, sizeof header);
    if (header[0] < START || header[0] > COMPLETE) {
        throw TTransportException(TTransportException::CORRUPTED_DATA,
                                  "invalid sasl status " + std::to_string(header[0]));
    }
    if (header[0] == BAD || header[0] == ERROR) {
        throw TTransportException("sasl Peer indicated failure: ");
    }
    const uint32_t length = ReadBigEndian32(header + 1);
    if (length > kMaxNegotiationPayload) {
        throw TTransportException("sasl negotiation message of " + std::to_string(length) +
                                  " bytes is too long");
    }
    m_payload.resize(length);
    if (length > 0) {
        m_transport->readAll(m_payload.data(), length);
    }
    status = static_cast<Status>(header[0]);
    return m_payload;
}

void TESaslTransport::open() {
    if (!m_transport->isOpen()) {
        m_transport->open();
    }
    SendStartMessage();
    bool received = false;
    Status status = OK;
    while (!m_client->isComplete()) {
        const std::vector<uint8_t>& challenge = ReceiveMessage(status);
        received = true;
        if (status == COMPLETE) {
            break;
        }
        if (status != OK) {
            throw TTransportException("Expected COMPLETE or OK, got " + std::to_string(status));
        }
        uint32_t length = 0;
        const uint8_t* response =
            m_client->evaluateChallenge(challenge.data(), static_cast<uint32_t>(challenge.size()), &length);
        SendMessage(m_client->isComplete() ? COMPLETE : OK, response, length, true);
    }
    if (!received || status == OK) {
        ReceiveMessage(status);
        if (status != COMPLETE) {
            throw TTransportException("Expected COMPLETE or OK, got " + std::to_string(status));
        }
    }
    m_wrap = m_client->getSecurityStrength() != 0;
    m_payload = std::vector<uint8_t>();
}

uint32_t TESaslTransport::ReadFrameLength() {
    uint8_t bytes[4];
    m_transport->readAll(bytes, sizeof bytes);
    const uint32_t length = ReadBigEndian32(bytes);
    if (length > INT32_MAX) {
        throw TTransportException("Frame size has negative value");
    }
    return length;
}

uint32_t TESaslTransport::read(uint8_t* buffer, uint32_t length) {
    const uint32_t count = m_wrap ? ReadWrapped(buffer, length) : ReadPlain(buffer, length);
    countConsumedMessageBytes(count);
    return count;
}

uint32_t TESaslTransport::ReadWrapped(uint8_t* buffer, uint32_t length) {
    if (m_decodedLeft == 0) {
        const uint32_t frame = ReadFrameLength();
        if (frame == 0) {
            return 0;
        }
        // Checked before anything is allocated: the length is the peer's word.
        if (frame > m_client->getMaxEncodedInput()) {
            throw sasl::SaslExceedRecBufSizeException("");
        }
        m_encoded.resize(static_cast<size_t>(frame) + 4);
        WriteBigEndian32(frame, m_encoded.data());
        m_transport->readAll(m_encoded.data() + 4, frame);
        m_decodedNext = m_client->decode(m_encoded.data(), frame + 4, &m_decodedLeft);
        if (m_decodedLeft == 0) {
            return 0;
        }
    }
    const uint32_t count = std::min(length, m_decodedLeft);
    std::memcpy(buffer, m_decodedNext, count);
    m_decodedNext += count;
    m_decodedLeft -= count;
    return count;
}

uint32_t TESaslTransport::ReadPlain(uint8_t* buffer, uint32_t length) {
    uint32_t copied = std::min<uint32_t>(length, static_cast<uint32_t>(m_readEnd - m_readNext));
    if (copied > 0) {
        std::memcpy(buffer, m_readNext, copied);
        m_readNext += copied;
    }
    if (copied == length) {
        return copied;
    }
    if (m_frameLeft == 0) {
        m_frameLeft = ReadFrameLength();
        if (m_frameLeft == 0) {
            // Read as the end of the stream it would pass for a server that closed the connection.
            throw TTransportException(TTransportException::CORRUPTED_DATA,
                                      "The server sent an empty SASL frame");
        }
    }
    const uint32_t wanted = length - copied;
    const uint32_t bufferSize = static_cast<uint32_t>(m_readBuffer.size());
    if (wanted < m_frameLeft && wanted < bufferSize) {
        const uint32_t fill = std::min(m_frameLeft, bufferSize);
        m_transport->readAll(m_readBuffer.data(), fill);
        m_frameLeft -= fill;
        std::memcpy(buffer + copied, m_readBuffer.data(), wanted);
        m_readNext = m_readBuffer.data() + wanted;
        m_readEnd = m_readBuffer.data() + fill;
        return length;
    }
    const uint32_t direct = std::min(wanted, m_frameLeft);
    m_transport->readAll(buffer + copied, direct);
    m_frameLeft -= direct;
    return copied + direct;
}

uint32_t TESaslTransport::readAll(uint8_t* buffer, uint32_t length) {
    uint32_t have = 0;
    while (have < length) {
        const uint32_t got = read(buffer + have, length - have);
        if (got == 0) {
            throw TTransportException(TTransportException::END_OF_FILE, "No more data to read.");
        }
        have += got;
    }
    return have;
}

uint32_t TESaslTransport::readEnd() {
    resetConsumedMessageSize();
    return 0;
}

void TESaslTransport::write(const uint8_t* buffer, uint32_t length) {
    if (m_wrap) {
        uint32_t encodedLength = 0;
        const uint8_t* encoded = m_client->encode(buffer, length, &encodedLength);
        m_transport->write(encoded, encodedLength);
        return;
    }
    uint8_t header[4];
    WriteBigEndian32(length, header);
    m_transport->write(header, sizeof header);
    m_transport->write(buffer, length);
}

}  // namespace Orvex::ThriftExtension
