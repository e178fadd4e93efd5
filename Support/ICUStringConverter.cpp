#include "Support/ICUStringConverter.h"

#include <climits>
#include <cstring>

#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "Support/ConverterError.h"
#include "Support/EncodingInfo.h"
#include "Support/WholeCharacterEncoder.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

constexpr int32_t kICUStringConverterNullTerminated = -3;

// A first guess at the UTF-16 length of byteLength bytes, exact or above for the Unicode
// encodings; the decode loop grows the buffer for the rare code page that needs more.
int32_t EstimateCodeUnits(int32_t byteLength, EncodingType encoding) {
    switch (EncodingInfo::GetNumBytesInCodeUnit(encoding)) {
    case 2:
        return byteLength / 2 + 1;
    case 4:
        return byteLength / 4 * 2 + 1;
    default:
        return byteLength;
    }
}

// Decodes into new storage; the converter is left flushed, or dirty when this throws.
void Decode(UConverter* converter, const char* source, int32_t byteLength, EncodingType encoding,
            icu::UnicodeString& text) {
    const char* position = source;
    const char* const end = source + byteLength;
    int32_t written = 0;
    int32_t capacity = EstimateCodeUnits(byteLength, encoding);
    for (;;) {
        UChar* buffer = text.getBuffer(capacity);
        if (buffer == nullptr) {
            ThrowConverterError("ICUConvErr");
        }
        capacity = text.getCapacity();
        UChar* out = buffer + written;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &out, buffer + capacity, &position, end, nullptr, true, &status);
        written = static_cast<int32_t>(out - buffer);
        text.releaseBuffer(written);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            if (capacity > INT32_MAX / 2) {
                ThrowConverterError("ICUConvErr");
            }
            capacity *= 2;
            continue;
        }
        if (status != U_ZERO_ERROR) {
            ThrowConverterError("ICUConvErr");
        }
        return;
    }
}

// UTF-8 is the common case and ICU's string functions handle it without a converter or the pool's
// lock. They replace malformed input exactly as the UTF-8 converter does (each maximal invalid
// subsequence, and each unpaired surrogate, by U+FFFD), so results do not depend on the path.
constexpr UChar32 kSubstitute = 0xFFFD;

void DecodeUtf8(const char* source, int32_t byteLength, icu::UnicodeString& text) {
    // One code unit per byte at most, even when every byte is substituted.
    UChar* buffer = text.getBuffer(byteLength);
    if (buffer == nullptr) {
        ThrowConverterError("ICUConvErr");
    }
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(buffer, text.getCapacity(), &written, source, byteLength, kSubstitute, nullptr,
                         &status);
    text.releaseBuffer(U_SUCCESS(status) ? written : 0);
    if (U_FAILURE(status)) {
        ThrowConverterError("ICUConvErr");
    }
}

// Short values, the usual case, are decoded on the stack and then copied into the storage a target
// reused from value to value already has: no allocation per value, and the target's old text stays
// whole should decoding fail. False when the storage cannot take the text that way (a writable
// buffer of it is open, or it is bogus); the caller then installs new storage.
constexpr int32_t kShortUtf8Bytes = 256;

bool DecodeShortUtf8(const void* source, int32_t byteLength, orvex_wstring& target) {
    UChar decoded[kShortUtf8Bytes];
    int32_t written = 0;
    if (byteLength > 0) {
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(decoded, kShortUtf8Bytes, &written, static_cast<const char*>(source), byteLength,
                             kSubstitute, nullptr, &status);
        if (U_FAILURE(status)) {
            ThrowConverterError("ICUConvErr");
        }
    }
    char16_t* buffer = target.GetBuffer(written * 2);
    if (buffer == nullptr) {
        return false;
    }
    std::memcpy(buffer, decoded, static_cast<size_t>(written) * sizeof(UChar));
    target.ReleaseBuffer(written * 2);
    return true;
}

// The UTF-8 length of the text, or -1 after an ICU failure.
int32_t MeasureUtf8(const orvex_wstring& text, char* buffer, int32_t bufferLength, UErrorCode& status) {
    int32_t length = 0;
    u_strToUTF8WithSub(buffer, bufferLength, &length, text.GetConstBuffer(), text.GetLength(), kSubstitute,
                       nullptr, &status);
    return length;
}

}  // namespace

ICUStringConverter::ICUStringConverter() {
    for (EncodingType encoding = 0; encoding < ENC_COUNT; ++encoding) {
        m_pools[encoding].reset(new UConverterPool(GetEncodingName(encoding)));
    }
}

ICUStringConverter::~ICUStringConverter() = default;

UConverterPool& ICUStringConverter::PoolFor(EncodingType encoding) {
    CheckEncodingType(encoding);
    return *m_pools[encoding];
}

UConverter* ICUStringConverter::AcquireConverter(EncodingType encoding) {
    return PoolFor(encoding).Acquire();
}

void ICUStringConverter::ReleaseConverter(EncodingType encoding, UConverter* converter) {
    PoolFor(encoding).Release(converter);
}

void ICUStringConverter::ConvertToWString(const void* source, int32_t byteLength, EncodingType encoding,
                                          orvex_wstring& target) {
    if (source == nullptr) {
        target.Clear();
        return;
    }
    UConverterPool& pool = PoolFor(encoding);
    if (byteLength == kICUStringConverterNullTerminated) {
        const int64_t measured = GetEncodedByteLength(source, encoding);
        if (measured > INT32_MAX) {
            ThrowConverterError("InvalidBuffPos");
        }
        byteLength = static_cast<int32_t>(measured);
    }
    if (byteLength < 0) {
        ThrowConverterError("InvalidBuffPos");
    }
    if (encoding == ENC_UTF8 && byteLength <= kShortUtf8Bytes && !target.IsNull() &&
        DecodeShortUtf8(source, byteLength, target)) {
        return;
    }
    AutoPtr<icu::UnicodeString> text(new icu::UnicodeString());
    if (byteLength > 0 && encoding == ENC_UTF8) {
        DecodeUtf8(static_cast<const char*>(source), byteLength, *text);
    } else if (byteLength > 0) {
        UConverterPool::Lease lease(pool);
        try {
            Decode(lease.Get(), static_cast<const char*>(source), byteLength, encoding, *text);
        } catch (...) {
            lease.MarkDirty();
            throw;
        }
    }
    target.AdoptStorage(text.release());
}

int32_t ICUStringConverter::GetConvertedLength(const orvex_wstring& text, EncodingType encoding) {
    if (text.IsNull()) {
        return 0;
    }
    if (encoding == ENC_UTF8) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = MeasureUtf8(text, nullptr, 0, status);
        if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) {
            ThrowConverterError("ICUConvErrNotRecog");
        }
        return length;
    }
    UConverterPool::Lease lease(PoolFor(encoding));
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(lease.Get(), nullptr, 0, text.GetConstBuffer(), text.GetLength(), &status);
    if (status != U_ZERO_ERROR) {
        lease.MarkDirty();
    }
    if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) {
        ThrowConverterError("ICUConvErrNotRecog");
    }
    return length;
}

int32_t ICUStringConverter::ConvertFromWString(const orvex_wstring& text, void* buffer, int32_t bufferLength,
                                               EncodingType encoding, bool& truncated) {
    truncated = false;
    if (text.IsNull()) {
        return 0;
    }
    if (bufferLength < 0 || (buffer == nullptr && bufferLength > 0)) {
        ThrowConverterError("InvalidBuffPos");
    }
    UConverterPool& pool = PoolFor(encoding);
    char* const out = static_cast<char*>(buffer);
    UErrorCode status = U_ZERO_ERROR;
    int32_t fullLength = 0;
    if (encoding == ENC_UTF8) {
        fullLength = MeasureUtf8(text, out, bufferLength, status);
    } else {
        UConverterPool::Lease lease(pool);
        fullLength =
            ucnv_fromUChars(lease.Get(), out, bufferLength, text.GetConstBuffer(), text.GetLength(), &status);
        if (status != U_ZERO_ERROR) {
            lease.MarkDirty();
        }
    }
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        truncated = true;
        // A measuring call (no buffer, no room) has nothing to tidy.
        if (bufferLength == 0) {
            return fullLength;
        }
        // ICU fills the buffer to the last byte, possibly with the start of a character; write again
        // so that the buffer ends with whole characters and zero bytes.
        UConverterPool::Lease lease(pool);
        lease.MarkDirty();
        bool complete = false;
        const int32_t written =
            EncodeWholeCharacters(lease.Get(), text.GetConstBuffer(), text.GetLength(), out, bufferLength,
                                  EncodingInfo::GetMaxBytesPerChar(encoding), complete);
        std::memset(out + written, 0, static_cast<size_t>(bufferLength - written));
    } else if (U_FAILURE(status)) {
        ThrowConverterError("ICUConvErrNotRecog");
    }
    return fullLength;
}

int64_t ICUStringConverter::GetEncodedByteLength(const void* text, EncodingType encoding) {
    return Orvex::Support::GetEncodedByteLength(text, encoding);
}

bool ICUStringConverter::WidenBytes(const char* bytes, int32_t count, void* target, int32_t targetLength,
                                    EncodingType encoding) {
    if (count < 0) {
        return true;
    }
    uint8_t width = 0;
    uint8_t low = 0;
    EncodingInfo::GetCodeUnitLayout(encoding, width, low);
    const int64_t need = static_cast<int64_t>(width) * (static_cast<int64_t>(count) + 1);
    if (targetLength < need || target == nullptr) {
        return false;
    }
    auto* out = static_cast<uint8_t*>(target);
    std::memset(out, 0, static_cast<size_t>(need));
    for (int32_t i = 0; i < count; ++i) {
        out[static_cast<size_t>(i) * width + low] = static_cast<uint8_t>(bytes[i]);
    }
    return true;
}

bool ICUStringConverter::NarrowCodeUnits(const void* units, int32_t byteLength, EncodingType encoding,
                                         char* target, int32_t targetLength) {
    if (byteLength < 0) {
        return true;
    }
    uint8_t width = 0;
    uint8_t low = 0;
    EncodingInfo::GetCodeUnitLayout(encoding, width, low);
    const int32_t count = byteLength / width;
    if (targetLength < static_cast<int64_t>(count) + 1 || target == nullptr) {
        return false;
    }
    const auto* in = static_cast<const uint8_t*>(units);
    bool lossless = true;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* unit = in + static_cast<size_t>(i) * width;
        target[i] = static_cast<char>(unit[low]);
        for (uint8_t b = 0; b < width; ++b) {
            if (b != low && unit[b] != 0) {
                lossless = false;
            }
        }
    }
    target[count] = '\0';
    return lossless;
}

}  // namespace Orvex::Support
