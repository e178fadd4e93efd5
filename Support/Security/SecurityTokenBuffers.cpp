#include "Support/Security/SecurityTokenBuffers.h"

#include <cstring>
#include <limits>

namespace Orvex::Support {

SecurityTokenBuffers::SecurityTokenBuffers(const AutoArrayPtr<uint8_t>& input)
    : m_hasInput(!input.IsNull() && input.GetLength() > 0),
      // A token beyond 4 GiB cannot be described; the package then sees a cut token and rejects it.
      m_inputBuffer{
          static_cast<uint32_t>(std::min<size_t>(input.GetLength(), std::numeric_limits<uint32_t>::max())),
          Orvex::Platform::SECBUFFER_TOKEN, input.Get()},
      m_inputDescription{Orvex::Platform::SECBUFFER_VERSION, 1, &m_inputBuffer},
      m_outputBuffer{0, Orvex::Platform::SECBUFFER_TOKEN, nullptr},
      m_outputDescription{Orvex::Platform::SECBUFFER_VERSION, 1, &m_outputBuffer} {}

SecurityTokenBuffers::~SecurityTokenBuffers() {
    Orvex::Platform::FreeContextBuffer(m_outputBuffer.pvBuffer);
}

void SecurityTokenBuffers::CopyOutputTo(AutoArrayPtr<uint8_t>& target) const {
    const uint32_t length = GetOutputLength();
    if (length == 0) {
        target.Clear();
        return;
    }
    if (target.IsNull() || target.GetLength() != length) {
        target = AutoArrayPtr<uint8_t>(length);
    }
    std::memcpy(target.Get(), m_outputBuffer.pvBuffer, length);
}

}  // namespace Orvex::Support
