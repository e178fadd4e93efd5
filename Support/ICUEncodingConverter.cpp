#include "Support/ICUEncodingConverter.h"

#include <cstring>

#include "Support/ConverterError.h"

namespace Orvex::Support {
namespace {

UConverter* Open(EncodingType encoding) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(GetEncodingName(encoding), &status);
    if (U_FAILURE(status) || converter == nullptr) {
        ThrowConverterError("ICUCreateUConverterErr");
    }
    return converter;
}

}  // namespace

ICUEncodingConverter::ICUEncodingConverter(EncodingType source, EncodingType target, bool terminate)
    : EncodingConverter(source, target, terminate) {
    m_sourceConverter = Open(source);
    try {
        m_targetConverter = Open(target);
    } catch (...) {
        ucnv_close(m_sourceConverter);
        throw;
    }
}

ICUEncodingConverter::~ICUEncodingConverter() {
    ucnv_close(m_sourceConverter);
    ucnv_close(m_targetConverter);
}

int32_t ICUEncodingConverter::SetSource(const void* source, int32_t byteLength) {
    // New text starts from a clean state even when the caller skipped Reset.
    Reset();
    const int32_t length = EncodingConverter::SetSource(source, byteLength);
    FillPivot();
    return length;
}

void ICUEncodingConverter::Reset() {
    EncodingConverter::Reset();
    m_heldCount = 0;
    ucnv_reset(m_sourceConverter);
    ucnv_reset(m_targetConverter);
    m_pivotRead = m_pivot;
    m_pivotEnd = m_pivot;
}

void ICUEncodingConverter::FillPivot() {
    UChar* out = m_pivot;
    const char* const end = m_sourceStart + m_sourceLength;
    UErrorCode status = U_ZERO_ERROR;
    // The whole source is known, so flushing is right: an incomplete sequence at its very end
    // becomes a substitution character instead of vanishing inside the converter.
    ucnv_toUnicode(m_sourceConverter, &out, m_pivot + kPivotCodeUnits, &m_sourcePosition, end, nullptr, true,
                   &status);
    m_pivotRead = m_pivot;
    m_pivotEnd = out;
    m_pending = true;
    if (U_SUCCESS(status)) {
        m_sourceExhausted = true;
    } else if (status != U_BUFFER_OVERFLOW_ERROR) {
        ThrowConverterError("ICUConvErrNotRecog");
    }
}

ICUEncodingConverter::PumpResult ICUEncodingConverter::Pump(char* limit) {
    for (;;) {
        char* out = m_targetPosition;
        const UChar* in = m_pivotRead;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_targetConverter, &out, limit, &in, m_pivotEnd, nullptr, m_sourceExhausted,
                         &status);
        m_written += static_cast<int32_t>(out - m_targetPosition);
        m_targetPosition = out;
        m_pivotRead = const_cast<UChar*>(in);
        if (status == U_BUFFER_OVERFLOW_ERROR || (U_SUCCESS(status) && m_pivotRead < m_pivotEnd)) {
            return PumpResult::Overflowed;
        }
        if (U_FAILURE(status)) {
            ThrowConverterError("ICUConvErrNotRecog");
        }
        if (m_sourceExhausted) {
            return PumpResult::Complete;
        }
        FillPivot();
    }
}

void ICUEncodingConverter::HoldBack(char* from, bool flush) {
    const int32_t count = static_cast<int32_t>(m_targetPosition - from);
    const int32_t bound = m_targetMaxBytesPerChar < static_cast<int32_t>(sizeof m_heldBack)
                              ? m_targetMaxBytesPerChar
                              : static_cast<int32_t>(sizeof m_heldBack);
    if (count > bound) {
        ThrowConverterError("InvalidNumCodePtInBuffer");
    }
    std::memcpy(m_heldBack, from, static_cast<size_t>(count));
    std::memset(from, 0, static_cast<size_t>(count));
    m_targetPosition = from;
    m_written -= count;
    char* out = m_heldBack + count;
    const UChar* in = m_pivotRead;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(m_targetConverter, &out, m_heldBack + bound, &in, in, nullptr, flush, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        ThrowConverterError("InvalidNumCodePtInBuffer");
    }
    if (U_FAILURE(status)) {
        ThrowConverterError("ICUConvErrNotRecog");
    }
    m_heldCount = static_cast<int32_t>(out - m_heldBack);
}

void ICUEncodingConverter::ConvertAvailable() {
    Fill(0);
}

void ICUEncodingConverter::ConvertTerminated() {
    if (TargetRoom() < m_targetCodeUnitWidth) {
        m_targetFull = true;
        m_pending = true;
        return;
    }
    Fill(m_targetCodeUnitWidth);
    WriteTerminator();
}

void ICUEncodingConverter::Fill(int64_t reserve) {
    char* const limit = m_targetPosition + (TargetRoom() - reserve);

    if (m_heldCount > 0) {
        if (m_heldCount > limit - m_targetPosition) {
            m_targetFull = true;
            m_pending = true;
            return;
        }
        std::memcpy(m_targetPosition, m_heldBack, static_cast<size_t>(m_heldCount));
        m_targetPosition += m_heldCount;
        m_written += m_heldCount;
        m_heldCount = 0;
    }

    // Bulk conversion stops a character's width short of the limit, so the character it may cut
    // there still fits whole once ICU writes the rest of it below.
    const int64_t margin = (limit - m_targetPosition) - m_targetMaxBytesPerChar;
    if (margin >= 1) {
        if (Pump(m_targetPosition + margin) == PumpResult::Complete) {
            m_pending = false;
            m_targetFull = false;
            return;
        }
        char* out = m_targetPosition;
        const UChar* in = m_pivotRead;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_targetConverter, &out, limit, &in, in, nullptr, false, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            ThrowConverterError("InvalidNumCodePtInBuffer");
        }
        if (U_FAILURE(status)) {
            ThrowConverterError("ICUConvErrNotRecog");
        }
        m_written += static_cast<int32_t>(out - m_targetPosition);
        m_targetPosition = out;
    }

    // Near the end of the target: one code unit per call, so a character that does not fit is
    // recognised as a whole and held back.
    for (;;) {
        if (m_pivotRead == m_pivotEnd && !m_sourceExhausted) {
            FillPivot();
            continue;
        }
        const bool last = m_pivotRead == m_pivotEnd;
        char* const before = m_targetPosition;
        char* out = m_targetPosition;
        const UChar* in = m_pivotRead;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_targetConverter, &out, limit, &in, last ? in : in + 1, nullptr, last, &status);
        m_written += static_cast<int32_t>(out - m_targetPosition);
        m_targetPosition = out;
        m_pivotRead = const_cast<UChar*>(in);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            HoldBack(before, last);
            m_targetFull = true;
            m_pending = true;
            return;
        }
        if (U_FAILURE(status)) {
            ThrowConverterError("ICUConvErrNotRecog");
        }
        if (last) {
            m_pending = false;
            m_targetFull = m_targetPosition == limit;
            return;
        }
    }
}

}  // namespace Orvex::Support
