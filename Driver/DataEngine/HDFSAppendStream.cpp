#include "Driver/DataEngine/HDFSAppendStream.h"

namespace Orvex::SparkODBC {

HDFSAppendStream::HDFSAppendStream(const std::string& location, const std::string& path,
                                   int32_t timeoutSeconds)
    : m_request(location, timeoutSeconds), m_path(path) {}

HDFSAppendStream::~HDFSAppendStream() = default;

void HDFSAppendStream::Append(const std::string& text) {
    const size_t before = m_buffer.size();
    m_buffer += text;
    if (m_buffer.size() > FLUSH_THRESHOLD) {
        try {
            Flush();
        } catch (...) {
            // The text before stays for the next try; this text goes, as its write failed.
            m_buffer.resize(before);
            throw;
        }
    }
}

void HDFSAppendStream::Flush() {
    if (m_buffer.empty()) {
        return;
    }
    m_request.SetPath(std::string());
    m_request.SetBody(m_buffer);
    m_request.Post(std::string(), std::string());
    m_buffer.clear();
}

}  // namespace Orvex::SparkODBC
