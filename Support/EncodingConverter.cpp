#include "Support/EncodingConverter.h"

#include <climits>
#include <cstring>

#include "Support/ConverterError.h"
#include "Support/EncodingInfo.h"

namespace Orvex::Support {
namespace {

constexpr int32_t kEncodingConverterNullTerminated = -3;

}  // namespace

EncodingConverter::EncodingConverter(EncodingType source, EncodingType target, bool terminate)
    : m_sourceEncoding(source),
      m_targetEncoding(target),
      m_terminate(terminate),
      m_targetCodeUnitWidth(EncodingInfo::GetNumBytesInCodeUnit(target)),
      m_targetMaxBytesPerChar(EncodingInfo::GetMaxBytesPerChar(target)) {}

int32_t EncodingConverter::SetSource(const void* source, int32_t byteLength) {
    if (source == nullptr && byteLength != 0) {
        ThrowConverterError("InvalidNullParam");
    }
    if (byteLength == kEncodingConverterNullTerminated) {
        const int64_t measured = GetEncodedByteLength(source, m_sourceEncoding);
        if (measured > INT32_MAX) {
            ThrowConverterError("InvalidBuffPos");
        }
        byteLength = static_cast<int32_t>(measured);
    }
    if (byteLength < 0) {
        ThrowConverterError("InvalidBuffPos");
    }
    m_sourceStart = static_cast<const char*>(source);
    m_sourcePosition = m_sourceStart;
    m_sourceLength = byteLength;
    m_sourceExhausted = false;
    return byteLength;
}

int32_t EncodingConverter::SetTarget(void* target, int32_t byteLength) {
    if (byteLength < 0) {
        ThrowConverterError("InvalidBuffPos");
    }
    if (target == nullptr && byteLength != 0) {
        ThrowConverterError("InvalidNullParam");
    }
    m_targetStart = static_cast<char*>(target);
    m_targetPosition = m_targetStart;
    m_targetLength = byteLength;
    m_written = 0;
    m_targetFull = false;
    return byteLength;
}

bool EncodingConverter::Matches(EncodingType source, EncodingType target) const {
    return source == m_sourceEncoding && target == m_targetEncoding;
}

int32_t EncodingConverter::Convert(bool returnCount) {
    if (m_targetFull) {
        return m_written;
    }
    if (!m_sourceExhausted || m_pending) {
        if (m_terminate) {
            ConvertTerminated();
        } else {
            ConvertAvailable();
        }
    }
    return (!m_targetFull && !returnCount) ? -1 : m_written;
}

bool EncodingConverter::HasPendingInput() const {
    return !m_sourceExhausted || m_pending;
}

void EncodingConverter::Reset() {
    // Dropping what is pending includes the unread rest of the source: after a reset the object
    // waits for new text instead of resuming the old one half-way.
    m_pending = false;
    m_sourceExhausted = true;
}

int64_t EncodingConverter::TargetRoom() const {
    const int64_t room = static_cast<int64_t>(m_targetLength) - (m_targetPosition - m_targetStart);
    if (room < 0) {
        ThrowConverterError("InvalidBuffPos");
    }
    return room;
}

int64_t EncodingConverter::SourceRemaining() const {
    const int64_t remaining = static_cast<int64_t>(m_sourceLength) - (m_sourcePosition - m_sourceStart);
    if (remaining < 0) {
        ThrowConverterError("InvalidBuffPos");
    }
    return remaining;
}

void EncodingConverter::WriteTerminator() {
    std::memset(m_targetPosition, 0, static_cast<size_t>(m_targetCodeUnitWidth));
}

}  // namespace Orvex::Support
