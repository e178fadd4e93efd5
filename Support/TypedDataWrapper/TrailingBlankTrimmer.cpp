#include "Support/TypedDataWrapper/TrailingBlankTrimmer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Support/IStringConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

namespace {

// Encodings in which every space and tab is the single byte 20 or 09 and no other character contains
// those bytes, so blanks can be cut off byte by byte.
constexpr bool kSingleByteBlanks[ENC_COUNT] = {
    // 0 .. 9: UTF-8, the four UTF-16/32 forms, latin1, cp1252, US-ASCII, then 8 and 9
    true,
    false,
    false,
    false,
    false,
    true,
    true,
    true,
    true,
    true,
    // 10 .. 19
    true,
    true,
    true,
    true,
    true,
    true,
    true,
    false,
    false,
    false,
    // 20 .. 29
    true,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    true,
    // 30 .. 39
    true,
    true,
    false,
    true,
    true,
    true,
    true,
    false,
    false,
    false,
    // 40 .. 49
    true,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    // 50 .. 59
    false,
    false,
    false,
    false,
    true,
    true,
    true,
    true,
    true,
    true,
    // 60 .. 69
    true,
    true,
    false,
    false,
    false,
    false,
    false,
    false,
    true,
    true,
    // 70 .. 79
    true,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    // 80 .. 89
    false,
    false,
    true,
    true,
    false,
    true,
    true,
    true,
    true,
    true,
    // 90 .. 93
    false,
    false,
    false,
    false,
};
static_assert(sizeof(kSingleByteBlanks) / sizeof(kSingleByteBlanks[0]) == ENC_COUNT);

// Blank units of one width and byte order.
template <unsigned Width, bool BigEndian>
bool IsBlankUnit(const uint8_t* in_unit) {
    uint32_t value = 0;
    for (unsigned i = 0; i < Width; ++i) {
        const unsigned shift = BigEndian ? 8 * (Width - 1 - i) : 8 * i;
        value |= static_cast<uint32_t>(in_unit[i]) << shift;
    }
    return value == 0x20 || value == 0x09;
}

template <unsigned Width, bool BigEndian>
class FixedWidthTrimmer : public TrailingBlankTrimmer {
public:
    // Cells are trimmed here without a second virtual call: every character comparison trims both of
    // its values.
    Result Trim(SqlData& in_value) override {
        if (in_value.IsNull()) {
            return {nullptr, 0};
        }
        return Cut(in_value.GetBuffer(), in_value.GetLength());
    }

    Result TrimBytes(const void* in_bytes, uint32_t in_length) override { return Cut(in_bytes, in_length); }

private:
    static Result Cut(const void* in_bytes, uint32_t in_length) {
        const uint8_t* bytes = static_cast<const uint8_t*>(in_bytes);
        // A trailing partial unit is not a character: it is dropped with the blanks.
        uint32_t units = in_length / Width;
        while (units > 0 && IsBlankUnit<Width, BigEndian>(bytes + (units - 1) * Width)) {
            --units;
        }
        return {bytes, units * Width};
    }
};

class ConverterTrimmer : public TrailingBlankTrimmer {
public:
    explicit ConverterTrimmer(EncodingType in_encoding) : m_encoding(in_encoding) {}

    Result TrimBytes(const void* in_bytes, uint32_t in_length) override {
        const uint8_t* bytes = static_cast<const uint8_t*>(in_bytes);
        const uint32_t length = in_length;
        if (length == 0) {
            return {bytes, 0};
        }
        // Asked per call, so a trimmer never holds on to a converter whose Platform has gone.
        m_converter = GetPlatformStringConverter();
        Decode(bytes, length);
        m_scratch.TrimRight();
        if (m_arrayLength < length) {
            m_array.reset(new uint8_t[length]);
            m_arrayLength = length;
        }
        // Re-encoding may take more bytes than the value had (a malformed byte becomes a multi-byte
        // substitute); the array holds only `length`, so that is the most a reader may be told.
        const uint32_t encoded = Encode(length);
        return {m_array.get(), std::min(encoded, length)};
    }

private:
    void Decode(const uint8_t* in_bytes, uint32_t in_length) {
        if (m_converter != nullptr) {
            m_converter->ConvertToWString(in_bytes, static_cast<int32_t>(in_length), m_encoding, m_scratch);
        } else {
            m_scratch = orvex_wstring(in_bytes, static_cast<int32_t>(in_length), m_encoding);
        }
    }

    uint32_t Encode(uint32_t in_room) {
        if (m_converter != nullptr) {
            bool truncated = false;
            const int32_t full = m_converter->ConvertFromWString(
                m_scratch, m_array.get(), static_cast<int32_t>(in_room), m_encoding, truncated);
            return full < 0 ? 0 : static_cast<uint32_t>(full);
        }
        const std::string encoded = m_scratch.GetAsEncodedString(m_encoding);
        const size_t copied = std::min<size_t>(encoded.size(), in_room);
        std::memcpy(m_array.get(), encoded.data(), copied);
        return static_cast<uint32_t>(copied);
    }

    IStringConverter* m_converter = nullptr;
    orvex_wstring m_scratch;
    AutoPtr<uint8_t[]> m_array;
    uint32_t m_arrayLength = 0;
    EncodingType m_encoding;
};

}  // namespace

TrailingBlankTrimmer::Result TrailingBlankTrimmer::Trim(SqlData& in_value) {
    if (in_value.IsNull()) {
        return {nullptr, 0};
    }
    return TrimBytes(in_value.GetBuffer(), in_value.GetLength());
}

AutoPtr<TrailingBlankTrimmer> TrailingBlankTrimmer::Create(EncodingType in_encoding) {
    switch (in_encoding) {
    case ENC_UTF16_LE:
        return AutoPtr<TrailingBlankTrimmer>(new FixedWidthTrimmer<2, false>());
    case ENC_UTF16_BE:
        return AutoPtr<TrailingBlankTrimmer>(new FixedWidthTrimmer<2, true>());
    case ENC_UTF32_LE:
        return AutoPtr<TrailingBlankTrimmer>(new FixedWidthTrimmer<4, false>());
    case ENC_UTF32_BE:
        return AutoPtr<TrailingBlankTrimmer>(new FixedWidthTrimmer<4, true>());
    default:
        break;
    }
    if (in_encoding >= 0 && in_encoding < ENC_COUNT && kSingleByteBlanks[in_encoding]) {
        return AutoPtr<TrailingBlankTrimmer>(new FixedWidthTrimmer<1, false>());
    }
    return AutoPtr<TrailingBlankTrimmer>(new ConverterTrimmer(in_encoding));
}

}  // namespace Orvex::Support
