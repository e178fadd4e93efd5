#include "Support/CopyEncodingConverter.h"

#include <cstring>

#include "Support/EncodingInfo.h"

namespace Orvex::Support {
namespace {

bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
bool IsLeadSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

CopyEncodingConverter::CopyEncodingConverter(EncodingType encoding, bool terminate)
    : EncodingConverter(encoding, encoding, terminate) {}

CopyEncodingConverter::~CopyEncodingConverter() {
    if (m_boundaryFinder != nullptr) {
        ucnv_close(m_boundaryFinder);
    }
}

void CopyEncodingConverter::ConvertAvailable() {
    Copy(TargetRoom());
}

void CopyEncodingConverter::ConvertTerminated() {
    const int64_t room = TargetRoom();
    if (room < m_targetCodeUnitWidth) {
        m_targetFull = true;
        m_pending = true;
        return;
    }
    Copy(room - m_targetCodeUnitWidth);
    WriteTerminator();
}

void CopyEncodingConverter::Copy(int64_t room) {
    const int64_t remaining = SourceRemaining();
    int64_t count = 0;
    if (room < remaining) {
        count = CharacterBoundary(room);
        m_sourceExhausted = false;
        m_targetFull = true;
        m_pending = true;
    } else {
        count = remaining;
        m_pending = false;
        m_sourceExhausted = true;
        m_targetFull = remaining == room;
    }
    if (count > 0) {
        std::memcpy(m_targetPosition, m_sourcePosition, static_cast<size_t>(count));
    }
    m_sourcePosition += count;
    m_targetPosition += count;
    m_written += static_cast<int32_t>(count);
}

int64_t CopyEncodingConverter::CharacterBoundary(int64_t room) {
    const auto* source = reinterpret_cast<const unsigned char*>(m_sourcePosition);
    const int64_t width = m_targetCodeUnitWidth;
    int64_t cut = room - room % width;
    switch (m_sourceEncoding) {
    case ENC_UTF8: {
        // Back up over at most three continuation bytes to the start of the cut character.
        int64_t steps = 0;
        while (cut > 0 && steps < 3 && IsUtf8Continuation(source[cut])) {
            --cut;
            ++steps;
        }
        if (steps == 3 && IsUtf8Continuation(source[cut])) {
            cut += steps;  // not UTF-8 here: no character to keep whole
        }
        break;
    }
    case ENC_UTF16_LE:
    case ENC_UTF16_BE:
        if (cut >= 2) {
            const unsigned char* last = source + cut - 2;
            const unsigned unit =
                m_sourceEncoding == ENC_UTF16_LE ? (last[0] | last[1] << 8) : (last[0] << 8 | last[1]);
            if (IsLeadSurrogate(unit)) {
                cut -= 2;
            }
        }
        break;
    default:
        if (EncodingInfo::GetMaxBytesPerChar(m_sourceEncoding) > 1) {
            cut = CodePageBoundary(cut);
        }
        break;
    }
    return cut;
}

int64_t CopyEncodingConverter::CodePageBoundary(int64_t cut) {
    if (!m_boundaryFinderTried) {
        m_boundaryFinderTried = true;
        UErrorCode status = U_ZERO_ERROR;
        m_boundaryFinder = ucnv_open(GetEncodingName(m_sourceEncoding), &status);
        if (U_FAILURE(status)) {
            m_boundaryFinder = nullptr;
        }
    }
    if (m_boundaryFinder == nullptr) {
        return cut;
    }
    ucnv_resetToUnicode(m_boundaryFinder);
    const char* position = m_sourceStart;
    const char* const end = m_sourcePosition + cut;
    UChar scratch[256];
    UErrorCode status = U_ZERO_ERROR;
    do {
        UChar* out = scratch;
        status = U_ZERO_ERROR;
        ucnv_toUnicode(m_boundaryFinder, &out, scratch + 256, &position, end, nullptr, false, &status);
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    const int32_t unfinished = ucnv_toUCountPending(m_boundaryFinder, &status);
    return U_SUCCESS(status) && unfinished > 0 && unfinished <= cut ? cut - unfinished : cut;
}

}  // namespace Orvex::Support
