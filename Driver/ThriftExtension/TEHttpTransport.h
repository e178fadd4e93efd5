// TEHttpTransport: the reading side of Thrift over HTTP: status line, headers and body (plain or
// chunked) of each response, through one receive buffer that keeps bytes of a following response.
// Every length from the peer is checked before anything is read or kept for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TVirtualTransport.h>

namespace Orvex::ThriftExtension {

class TEHttpTransport : public apache::thrift::transport::TVirtualTransport<TEHttpTransport> {
public:
    static constexpr uint32_t kMaxHeaderLine = 64 * 1024;
    // Lines of one response's header blocks (interim ones included), and of a chunked body's trailer.
    static constexpr uint32_t kMaxHeaderLines = 1000;
    static constexpr uint32_t kMaxChunk = 16 * 1024 * 1024;

    explicit TEHttpTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport);
    ~TEHttpTransport() override;

    bool isOpen() const override { return m_transport->isOpen(); }
    bool peek() override { return m_transport->peek(); }
    void open() override { m_transport->open(); }
    void close() override { m_transport->close(); }

    // Body bytes of the current response; 0 at the end of a chunked body.
    uint32_t read(uint8_t* buffer, uint32_t length);
    // Skips what is left of the current body, so that the next read starts at the next response.
    uint32_t readEnd() override;
    // Collects the request body; nothing is sent before flush.
    void write(const uint8_t* buffer, uint32_t length);
    void flush() override = 0;
    // The bytes received beyond the current response: once a reply was read, those of an answer to no
    // request, which put the stream out of step.
    size_t UnreadBytes() const { return m_receiveLength - m_receivePosition; }

protected:
    // Each is handed one line without its line end.
    virtual void parseHeader(const std::string& line) = 0;
    // Returns whether the status is final (more headers of the same response follow).
    virtual bool parseStatusLine(const std::string& line) = 0;
    // Called once the final response's headers are read, before its body.
    virtual void headersDone() {}

    apache::thrift::transport::TTransport& Below() { return *m_transport; }
    apache::thrift::transport::TMemoryBuffer& WriteBuffer() { return m_writeBuffer; }
    // Arms the reading of a response after a request was sent.
    void ExpectResponse() { m_readHeaders = true; }
    void SetChunked() { m_chunked = true; }
    // Throws TTransportException for a length that is negative, not a number or too long.
    void SetContentLength(const std::string& value);

private:
    void ReadHeaders();
    std::string ReadLine();
    // ReadLine for a line of a header block or trailer, counted in `io_lines` against kMaxHeaderLines.
    std::string ReadHeaderLine(uint32_t& io_lines);
    void Refill();
    uint32_t ReadBody(uint8_t* buffer, uint32_t length);
    bool NextChunk();

    std::shared_ptr<apache::thrift::transport::TTransport> m_transport;
    apache::thrift::transport::TMemoryBuffer m_writeBuffer;
    bool m_readHeaders = true;
    bool m_chunked = false;
    bool m_chunkedDone = false;
    // Bytes of the body (plain) or of the current chunk still to come.
    uint64_t m_bodyLeft = 0;
    std::vector<uint8_t> m_receive;
    size_t m_receivePosition = 0;
    size_t m_receiveLength = 0;
};

}  // namespace Orvex::ThriftExtension
