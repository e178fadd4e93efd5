// TESaslTransport: Thrift over SASL: the negotiation messages of a Thrift SASL login, then every
// message in length-prefixed frames, encoded by the security layer when the login agreed on one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <thrift/transport/TVirtualTransport.h>

namespace Orvex::ThriftExtension {

class TESaslClient;

class TESaslTransport : public apache::thrift::transport::TVirtualTransport<TESaslTransport> {
public:
    // Negotiation status bytes.
    enum Status : uint8_t { START = 1, OK = 2, BAD = 3, ERROR = 4, COMPLETE = 5 };

    // Largest negotiation payload taken from a peer: a Kerberos ticket with its authorisation data
    // fits many times over.
    static constexpr uint32_t kMaxNegotiationPayload = 1024 * 1024;

    // readBufferSize is clamped to 1024 .. 65536.
    TESaslTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                    std::shared_ptr<TESaslClient> client, uint32_t readBufferSize);
    ~TESaslTransport() override;

    bool isOpen() const override;
    bool peek() override;
    // Opens the transport below when needed and runs the login.
    void open() override;
    void close() override;
    void flush() override;
    // Never crosses a frame; 0 at an empty frame.
    uint32_t read(uint8_t* buffer, uint32_t length);
    // Throws TTransportException END_OF_FILE "No more data to read." when the stream ends early.
    uint32_t readAll(uint8_t* buffer, uint32_t length);
    uint32_t readEnd() override;
    // One frame, not flushed.
    void write(const uint8_t* buffer, uint32_t length);

    uint32_t GetReadBufferSize() const { return static_cast<uint32_t>(m_readBuffer.size()); }
    bool IsWrapped() const { return m_wrap; }

protected:
    virtual void SendStartMessage() = 0;
    void SendMessage(Status status, const uint8_t* payload, uint32_t length, bool flush);
    // The payload stays valid until the next message is received.
    const std::vector<uint8_t>& ReceiveMessage(Status& status);
    TESaslClient& Client() { return *m_client; }
    // For transports whose client needs their own members: set once, before open.
    void SetClient(std::shared_ptr<TESaslClient> client) { m_client = std::move(client); }
    apache::thrift::transport::TTransport& Below() { return *m_transport; }

private:
    uint32_t ReadFrameLength();
    uint32_t ReadWrapped(uint8_t* buffer, uint32_t length);
    uint32_t ReadPlain(uint8_t* buffer, uint32_t length);

    std::shared_ptr<apache::thrift::transport::TTransport> m_transport;
    std::shared_ptr<TESaslClient> m_client;
    bool m_wrap = false;
    std::vector<uint8_t> m_payload;
    uint32_t m_frameLeft = 0;
    std::vector<uint8_t> m_readBuffer;
    const uint8_t* m_readNext = nullptr;
    const uint8_t* m_readEnd = nullptr;
    // Reused for every encoded frame, so that a stream of frames allocates once.
    std::vector<uint8_t> m_encoded;
    const uint8_t* m_decodedNext = nullptr;
    uint32_t m_decodedLeft = 0;
};

}  // namespace Orvex::ThriftExtension
