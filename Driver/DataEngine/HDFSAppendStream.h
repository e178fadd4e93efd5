// HDFSAppendStream: an open append to one HDFS file, sent to the data node that the name node named,
// in pieces of up to 10 MiB so that rows are not sent one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Driver/DataEngine/HDFSHttpRequest.h"

namespace Orvex::SparkODBC {

class HDFSAppendStream {
public:
    // Text beyond this many buffered bytes is sent at once.
    static constexpr size_t FLUSH_THRESHOLD = 10485760;

    // location: the data node's URL for the append, already checked by the file manager.
    HDFSAppendStream(const std::string& location, const std::string& path, int32_t timeoutSeconds);
    // Never throws: text still buffered is dropped, which is why the owner flushes first (a load)
    // or discards (a drop).
    ~HDFSAppendStream();
    HDFSAppendStream(const HDFSAppendStream&) = delete;
    HDFSAppendStream& operator=(const HDFSAppendStream&) = delete;

    // Throws the request's ErrorException when a flush it causes fails; the text buffered before it
    // stays for the next flush, the text given is dropped.
    void Append(const std::string& text);
    // Throws the request's ErrorException when the send fails; the text stays buffered.
    void Flush();
    void Discard() { m_buffer.clear(); }
    size_t GetBufferedSize() const { return m_buffer.size(); }
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_buffer;
    HDFSHttpRequest m_request;
    std::string m_path;
};

}  // namespace Orvex::SparkODBC
