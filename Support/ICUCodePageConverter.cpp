#include "Support/ICUCodePageConverter.h"

#include <climits>
#include <cstring>

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "Support/ConverterError.h"
#include "Support/EncodingInfo.h"
#include "Support/IStringConverter.h"
#include "Support/WholeCharacterEncoder.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

constexpr int32_t kICUCodePageConverterNullTerminated = -3;

int32_t NarrowLength(const char* source, int32_t byteLength) {
    return byteLength == kICUCodePageConverterNullTerminated ? static_cast<int32_t>(std::strlen(source))
                                                             : byteLength;
}

EncodingType CheckedDriverManagerEncoding() {
    const EncodingType encoding = orvex_wstring::GetDriverManagerEncoding();
    CheckEncodingType(encoding);
    return encoding;
}

// The whole text in one step, for the two encodings driver managers use most, without a converter
// from the pool. False when the text does not fit (or, in UTF-16, holds surrogates, which ICU
// checks for pairing); the careful path then writes the buffer anew from its start. Both give what
// ICU's converter gives.
bool WriteWholeTextDirectly(EncodingType encoding, const orvex_wstring& text, char* out, int32_t capacity,
                            int32_t& written) {
    const char16_t* units = text.GetConstBuffer();
    const int32_t length = text.GetLength();
    if (encoding == ENC_UTF8) {
        UErrorCode status = U_ZERO_ERROR;
        u_strToUTF8WithSub(out, capacity, &written, units, length, 0xFFFD, nullptr, &status);
        return U_SUCCESS(status) && written <= capacity;
    }
#if !U_IS_BIG_ENDIAN
    if (encoding == ENC_UTF16_LE && static_cast<int64_t>(length) * 2 <= capacity) {
        for (int32_t i = 0; i < length; ++i) {
            if (U16_IS_SURROGATE(units[i])) {
                return false;
            }
        }
        std::memcpy(out, units, static_cast<size_t>(length) * 2);
        written = length * 2;
        return true;
    }
#endif
    return false;
}

}  // namespace

ICUCodePageConverter::ICUCodePageConverter(IStringConverter& stringConverter)
    : m_stringConverter(stringConverter),
      m_encoding(CheckedDriverManagerEncoding()),
      m_codeUnitWidth(EncodingInfo::GetNumBytesInCodeUnit(m_encoding)),
      m_maxCodeUnitsPerChar(EncodingInfo::GetMaxCodeUnitsPerChar(m_encoding)),
      m_maxBytesPerChar(m_maxCodeUnitsPerChar * m_codeUnitWidth),
      m_pool(GetEncodingName(m_encoding)) {
    m_pool.Prime();
}

ICUCodePageConverter::~ICUCodePageConverter() = default;

int32_t ICUCodePageConverter::ConvertToBuffer(const orvex_wstring& text, void* buffer, int32_t size,
                                              bool inBytes, bool& truncated) {
    if (size < 0) {
        ThrowConverterError("ICUConvErrNotRecog");
    }
    int64_t bytes = inBytes ? size : static_cast<int64_t>(size) * m_codeUnitWidth;
    if (bytes == 0 || buffer == nullptr) {
        truncated = true;
        return 0;
    }
    const int64_t needAtMost = (static_cast<int64_t>(text.GetLength()) + 1) * m_maxBytesPerChar;
    if (bytes > needAtMost) {
        bytes = needAtMost;
    }
    if (bytes > INT32_MAX) {
        bytes = INT32_MAX - INT32_MAX % m_codeUnitWidth;
    }
    if (bytes < m_codeUnitWidth) {
        truncated = true;
        return 0;
    }
    char* const out = static_cast<char*>(buffer);
    int32_t written = 0;
    const int32_t capacity = static_cast<int32_t>(bytes - m_codeUnitWidth);
    if (text.IsNull() || WriteWholeTextDirectly(m_encoding, text, out, capacity, written)) {
        truncated = false;
    } else {
        UConverterPool::Lease lease(m_pool);
        bool complete = false;
        try {
            written = EncodeWholeCharacters(lease.Get(), text.GetConstBuffer(), text.GetLength(), out,
                                            capacity, m_maxBytesPerChar, complete);
        } catch (...) {
            lease.MarkDirty();
            throw;
        }
        truncated = !complete;
        if (!complete) {
            lease.MarkDirty();
        }
    }
    std::memset(out + written, 0, static_cast<size_t>(m_codeUnitWidth));
    return inBytes ? written : written / m_codeUnitWidth;
}

int32_t ICUCodePageConverter::GetConvertedLength(const orvex_wstring& text, bool inBytes) {
    if (text.IsNull()) {
        return 0;
    }
    UConverterPool::Lease lease(m_pool);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(lease.Get(), nullptr, 0, text.GetConstBuffer(), text.GetLength(), &status);
    if (status != U_ZERO_ERROR) {
        lease.MarkDirty();
    }
    if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) {
        ThrowConverterError("ICUConvErrNotRecog");
    }
    if (length % m_codeUnitWidth != 0) {
        ThrowConverterError("StrByteAlignErr");
    }
    return inBytes ? length : length / m_codeUnitWidth;
}

void ICUCodePageConverter::ConvertFromBuffer(const void* source, int32_t length, bool inBytes,
                                             orvex_wstring& target) {
    if (source == nullptr) {
        target.Clear();
        return;
    }
    if (length == kICUCodePageConverterNullTerminated) {
        m_stringConverter.ConvertToWString(source, kICUCodePageConverterNullTerminated, m_encoding, target);
        return;
    }
    if (length < 0) {
        ThrowConverterError("InvalidBuffPos");
    }
    const int64_t bytes = inBytes ? length : static_cast<int64_t>(length) * m_codeUnitWidth;
    if (bytes > INT32_MAX) {
        ThrowConverterError("InvalidBuffPos");
    }
    m_stringConverter.ConvertToWString(source, static_cast<int32_t>(bytes), m_encoding, target);
}

void ICUCodePageConverter::ConvertFromNarrow(const char* source, int32_t byteLength, orvex_wstring& target) {
    if (source == nullptr) {
        target.Clear();
        return;
    }
    m_stringConverter.ConvertToWString(source, NarrowLength(source, byteLength),
                                       orvex_wstring::GetAnsiEncoding(), target);
}

int64_t ICUCodePageConverter::GetMaxBufferSize(const char* source, int32_t byteLength, bool inBytes,
                                               bool withTerminator) {
    if (source == nullptr) {
        ThrowConverterError("InvalidNullParam");
    }
    const int32_t length = NarrowLength(source, byteLength);
    if (length < 0) {
        ThrowConverterError("InvalidBuffPos");
    }
    const int64_t characters = static_cast<int64_t>(length) + (withTerminator ? 1 : 0);
    return characters * (inBytes ? m_maxBytesPerChar : m_maxCodeUnitsPerChar);
}

}  // namespace Orvex::Support
