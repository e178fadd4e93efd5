#include "EngineTestStore/EngineTextFit.h"

#include "Support/EncodingInfo.h"

namespace Orvex::EngineTestStore {

EngineTextFit::EngineTextFit(Support::EncodingType encoding)
    : m_isUtf8(encoding == Support::ENC_UTF8), m_trimmer(Support::TrailingBlankTrimmer::Create(encoding)) {
    Support::EncodingInfo::GetCodeUnitLayout(encoding, m_unitWidth, m_lowBytePosition);
}

bool EngineTextFit::StartsCharacter(const unsigned char* bytes) const {
    if (m_unitWidth == 1) {
        return !m_isUtf8 || (bytes[0] & 0xC0) != 0x80;
    }
    if (m_unitWidth == 2) {
        // A low surrogate (DC00-DFFF) continues the character its high surrogate began.
        const unsigned char high = bytes[m_lowBytePosition == 0 ? 1 : 0];
        return (high & 0xFC) != 0xDC;
    }
    return true;
}

uint32_t EngineTextFit::GetKeptLength(const void* bytes, uint32_t length, uint64_t characters, bool& isCut) {
    const auto* units = static_cast<const unsigned char*>(bytes);
    uint64_t started = 0;
    uint32_t end = 0;
    for (; end + m_unitWidth <= length; end += m_unitWidth) {
        if (StartsCharacter(units + end) && ++started > characters) {
            break;
        }
    }
    isCut = started > characters && m_trimmer->TrimBytes(bytes, length).second > end;
    return started > characters ? end : length;
}

}  // namespace Orvex::EngineTestStore
