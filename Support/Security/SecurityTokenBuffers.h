// SecurityTokenBuffers: the token buffer descriptions of one security-package call, and the release
// of the token the package hands back.
#pragma once

#include <cstdint>

#include "Platform/SSPI.h"
#include "Support/AutoArrayPtr.h"

namespace Orvex::Support {

class SecurityTokenBuffers {
public:
    // The input token is borrowed for the call; an empty one means no input description.
    explicit SecurityTokenBuffers(const AutoArrayPtr<uint8_t>& input);
    ~SecurityTokenBuffers();

    SecurityTokenBuffers(const SecurityTokenBuffers&) = delete;
    SecurityTokenBuffers& operator=(const SecurityTokenBuffers&) = delete;

    Orvex::Platform::SecBufferDesc* Input() { return m_hasInput ? &m_inputDescription : nullptr; }
    Orvex::Platform::SecBufferDesc* Output() { return &m_outputDescription; }

    uint32_t GetOutputLength() const {
        return m_outputBuffer.pvBuffer == nullptr ? 0 : m_outputBuffer.cbBuffer;
    }

    // Copies the package's token into target, keeping target's array when it already has that
    // length; no token leaves target empty.
    void CopyOutputTo(AutoArrayPtr<uint8_t>& target) const;

private:
    bool m_hasInput;
    Orvex::Platform::SecBuffer m_inputBuffer;
    Orvex::Platform::SecBufferDesc m_inputDescription;
    Orvex::Platform::SecBuffer m_outputBuffer;
    Orvex::Platform::SecBufferDesc m_outputDescription;
};

}  // namespace Orvex::Support
