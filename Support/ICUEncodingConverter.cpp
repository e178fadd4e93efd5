#include "Support/ICUEncodingConverter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "Support/ConverterError.h"
#include "Support/ICUStringConverter.h"

namespace Orvex::Support {
namespace {

UConverter* Open(EncodingType encoding, ICUStringConverter* pools) {
    if (pools != nullptr) {
        return pools->AcquireConverter(encoding);
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(GetEncodingName(encoding), &status);
    if (U_FAILURE(status) || converter == nullptr) {
        ThrowConverterError("ICUCreateUConverterErr");
    }
    return converter;
}

// A borrowed converter goes back in its initial state.
void Close(UConverter* converter, EncodingType encoding, ICUStringConverter* pools, bool used) {
    if (pools != nullptr) {
        if (used) {
            ucnv_reset(converter);
        }
        pools->ReleaseConverter(encoding, converter);
    } else {
        ucnv_close(converter);
    }
}

// Every surrogate in its pair: text the target converter takes exactly as the decoder would hand
// it over.
bool IsWellFormedUtf16(const UChar* in_text, int32_t in_units) {
    for (int32_t i = 0; i < in_units; ++i) {
        if (U16_IS_LEAD(in_text[i]) && i + 1 < in_units && U16_IS_TRAIL(in_text[i + 1])) {
            ++i;
        } else if (U16_IS_SURROGATE(in_text[i])) {
            return false;
        }
    }
    return true;
}

#if U_IS_BIG_ENDIAN
constexpr EncodingType kICUEncodingConverterNativeUtf16 = ENC_UTF16_BE;
#else
constexpr EncodingType kICUEncodingConverterNativeUtf16 = ENC_UTF16_LE;
#endif

}  // namespace

ICUEncodingConverter::ICUEncodingConverter(EncodingType source, EncodingType target, bool terminate,
                                           ICUStringConverter* pools)
    : EncodingConverter(source, target, terminate), m_pools(pools) {
    // UTF-8 into native UTF-16 usually fits its target and then needs no ICU converter at all; the
    // pair is borrowed only once a target turns out too small. Both encodings always open, so
    // nothing that could fail here is put off.
    if (!DecodesStraightIntoTarget()) {
        OpenConverters();
    }
}

ICUEncodingConverter::~ICUEncodingConverter() {
    if (m_sourceConverter != nullptr) {
        Close(m_sourceConverter, m_sourceEncoding, m_pools, m_used);
        Close(m_targetConverter, m_targetEncoding, m_pools, m_used);
    }
}

void ICUEncodingConverter::OpenConverters() {
    if (m_sourceConverter != nullptr) {
        return;
    }
    UConverter* source = Open(m_sourceEncoding, m_pools);
    try {
        m_targetConverter = Open(m_targetEncoding, m_pools);
    } catch (...) {
        Close(source, m_sourceEncoding, m_pools, false);
        throw;
    }
    m_sourceConverter = source;
    m_targetBytesPerCodeUnit = ucnv_getMaxCharSize(m_targetConverter);
}

int32_t ICUEncodingConverter::SetSource(const void* source, int32_t byteLength) {
    // New text starts from a clean state even when the caller skipped Reset.
    Reset();
    const int32_t length = EncodingConverter::SetSource(source, byteLength);
    m_used = true;
    if (CanReadSourceInPlace(length)) {
        m_pivotRead = reinterpret_cast<const UChar*>(m_sourceStart);
        m_pivotEnd = m_pivotRead + length / 2;
        m_sourcePosition = m_sourceStart + length;
        m_sourceExhausted = true;
        m_pending = true;
        return length;
    }
    if (DecodesStraightIntoTarget()) {
        // The pivot is filled only if the first target turns out too small to take everything.
        return length;
    }
    FillPivot();
    return length;
}

void ICUEncodingConverter::Reset() {
    EncodingConverter::Reset();
    m_heldCount = 0;
    if (m_used && m_sourceConverter != nullptr) {
        ucnv_reset(m_sourceConverter);
        ucnv_reset(m_targetConverter);
    }
    m_pivotRead = m_pivot;
    m_pivotEnd = m_pivot;
}

bool ICUEncodingConverter::DecodesStraightIntoTarget() const {
    return m_sourceEncoding == ENC_UTF8 && m_targetEncoding == kICUEncodingConverterNativeUtf16;
}

bool ICUEncodingConverter::CanReadSourceInPlace(int32_t byteLength) const {
    // UTF-16 in this machine's byte order is what decoding would put into the pivot, unless it
    // holds an unpaired surrogate: the decoder makes that U+FFFD, while the target converter,
    // fed a unit at a time near the end of a buffer, would refuse it. Such text, an odd length or
    // a misaligned buffer go through the decoder.
    const bool unicodeTarget = m_targetEncoding >= ENC_UTF8 && m_targetEncoding <= ENC_UTF32_BE;
    return m_sourceEncoding == kICUEncodingConverterNativeUtf16 && unicodeTarget && byteLength % 2 == 0 &&
           reinterpret_cast<uintptr_t>(m_sourceStart) % alignof(UChar) == 0 &&
           IsWellFormedUtf16(reinterpret_cast<const UChar*>(m_sourceStart), byteLength / 2);
}

void ICUEncodingConverter::FillPivot() {
    OpenConverters();
    const size_t wanted =
        static_cast<size_t>(std::clamp<int64_t>(SourceRemaining() + 1, 64, kPivotCodeUnits));
    if (m_pivotCapacity < wanted) {
        m_longPivot.resize(wanted);
        m_pivot = m_longPivot.data();
        m_pivotCapacity = wanted;
    }
    UChar* out = m_pivot;
    const char* const end = m_sourceStart + m_sourceLength;
    UErrorCode status = U_ZERO_ERROR;
    // The whole source is known, so flushing is right: an incomplete sequence at its very end
    // becomes a substitution character instead of vanishing inside the converter.
    ucnv_toUnicode(m_sourceConverter, &out, m_pivot + m_pivotCapacity, &m_sourcePosition, end, nullptr, true,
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
    OpenConverters();
    for (;;) {
        char* out = m_targetPosition;
        const UChar* in = m_pivotRead;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_targetConverter, &out, limit, &in, m_pivotEnd, nullptr, m_sourceExhausted,
                         &status);
        m_written += static_cast<int32_t>(out - m_targetPosition);
        m_targetPosition = out;
        m_pivotRead = in;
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

    // UTF-8 into native UTF-16 that is sure to fit: ICU's string function writes the target
    // directly, with the same substitutions as its converters, instead of going through the pivot.
    if (DecodesStraightIntoTarget() && m_sourcePosition == m_sourceStart && m_pivotRead == m_pivotEnd &&
        !m_sourceExhausted && SourceRemaining() * 2 <= limit - m_targetPosition &&
        reinterpret_cast<uintptr_t>(m_targetPosition) % alignof(UChar) == 0) {
        int32_t units = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(reinterpret_cast<UChar*>(m_targetPosition),
                             static_cast<int32_t>((limit - m_targetPosition) / 2), &units, m_sourcePosition,
                             static_cast<int32_t>(SourceRemaining()), 0xFFFD, nullptr, &status);
        if (U_FAILURE(status)) {
            ThrowConverterError("ICUConvErrNotRecog");
        }
        m_targetPosition += static_cast<ptrdiff_t>(units) * 2;
        m_written += units * 2;
        m_sourcePosition = m_sourceStart + m_sourceLength;
        m_sourceExhausted = true;
        m_pending = false;
        m_targetFull = m_targetPosition == limit;
        return;
    }

    // When even the widest encoding of everything still to come fits, nothing can be cut: one
    // call does it all. Values converted into buffers sized for the worst case take this way.
    if (m_sourceExhausted) {
        const int64_t widest = static_cast<int64_t>(m_pivotEnd - m_pivotRead) * m_targetBytesPerCodeUnit +
                               m_targetMaxBytesPerChar;
        if (widest <= limit - m_targetPosition) {
            if (Pump(limit) != PumpResult::Complete) {
                ThrowConverterError("InvalidNumCodePtInBuffer");
            }
            m_pending = false;
            m_targetFull = m_targetPosition == limit;
            return;
        }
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
        m_pivotRead = in;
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
