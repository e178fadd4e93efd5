#include "Support/EncodingInfo.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <unicode/ucnv.h>

namespace Orvex::Support {

namespace {

struct Range {
    EncodingType first;
    EncodingType last;
};

constexpr Range kOneCodeUnitPerChar[] = {{3, 15},  {29, 31}, {34, 34}, {36, 36}, {40, 44}, {46, 50},
                                         {52, 52}, {62, 62}, {66, 66}, {68, 69}, {82, 88}};
constexpr Range kAsciiCompatible[] = {{0, 0},   {5, 16},  {20, 20}, {29, 31}, {33, 36},
                                      {40, 40}, {54, 61}, {68, 70}, {82, 83}, {85, 89}};

template <std::size_t N>
bool InRanges(const Range (&ranges)[N], EncodingType encoding) {
    for (const Range& r : ranges) {
        if (encoding >= r.first && encoding <= r.last) {
            return true;
        }
    }
    return false;
}

int32_t RuleCodeUnitsPerChar(EncodingType encoding) {
    if (encoding == ENC_UTF8) {
        return 4;
    }
    return InRanges(kOneCodeUnitPerChar, encoding) ? 1 : 2;
}

// ICU's bytes per UTF-16 code unit, 0 when it cannot open the encoding. Opening a converter is
// expensive, so each answer is kept; two threads racing only compute the same value twice.
int32_t IcuMaxBytesPerCodeUnit(EncodingType encoding) {
    static std::atomic<int8_t> cache[ENC_COUNT] = {};
    if (encoding < 0 || encoding > ENC_LAST) {
        return 0;
    }
    int8_t known = cache[encoding].load(std::memory_order_relaxed);
    if (known != 0) {
        return known < 0 ? 0 : known;
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(GetEncodingName(encoding), &status);
    int8_t size = -1;
    if (U_SUCCESS(status) && converter != nullptr) {
        size = static_cast<int8_t>(ucnv_getMaxCharSize(converter));
    }
    if (converter != nullptr) {
        ucnv_close(converter);
    }
    cache[encoding].store(size, std::memory_order_relaxed);
    return size < 0 ? 0 : size;
}

}  // namespace

int32_t EncodingInfo::GetNumBytesInCodeUnit(EncodingType encoding) {
    if (encoding == ENC_UTF16_LE || encoding == ENC_UTF16_BE) {
        return 2;
    }
    if (encoding == ENC_UTF32_LE || encoding == ENC_UTF32_BE) {
        return 4;
    }
    return 1;
}

int32_t EncodingInfo::GetMaxCodeUnitsPerChar(EncodingType encoding) {
    // Every converter made asks this, so each answer is kept like ICU's own.
    static std::atomic<int8_t> cache[ENC_COUNT] = {};
    const bool cacheable = encoding >= 0 && encoding <= ENC_LAST;
    if (cacheable) {
        const int8_t known = cache[encoding].load(std::memory_order_relaxed);
        if (known != 0) {
            return known;
        }
    }
    // The fixed rule is too small for the stateful encodings (escape sequences): a buffer sized by it
    // would cut text that fits.
    int32_t width = GetNumBytesInCodeUnit(encoding);
    int32_t fromIcu = (IcuMaxBytesPerCodeUnit(encoding) + width - 1) / width;
    const int32_t units = std::max(RuleCodeUnitsPerChar(encoding), fromIcu);
    if (cacheable) {
        cache[encoding].store(static_cast<int8_t>(units), std::memory_order_relaxed);
    }
    return units;
}

int32_t EncodingInfo::GetMaxBytesPerChar(EncodingType encoding) {
    return GetNumBytesInCodeUnit(encoding) * GetMaxCodeUnitsPerChar(encoding);
}

int64_t EncodingInfo::CountCharacters(const void* bytes, int64_t count, EncodingType encoding) {
    const auto* data = static_cast<const uint8_t*>(bytes);
    int64_t characters = 0;
    if (encoding == ENC_UTF8) {
        for (int64_t i = 0; i < count; ++i) {
            characters += (data[i] & 0xC0) != 0x80 ? 1 : 0;
        }
        return characters;
    }
    if (encoding == ENC_UTF16_LE || encoding == ENC_UTF16_BE) {
        // The high byte of a unit tells a trail surrogate, which belongs to the character before it.
        const int64_t high = encoding == ENC_UTF16_LE ? 1 : 0;
        for (int64_t i = 0; i + 1 < count; i += 2) {
            characters += (data[i + high] & 0xFC) != 0xDC ? 1 : 0;
        }
        return characters;
    }
    return count / GetNumBytesInCodeUnit(encoding);
}

int64_t EncodingInfo::UnfinishedTailLength(const void* bytes, int64_t count, EncodingType encoding) {
    const auto* data = static_cast<const uint8_t*>(bytes);
    if (encoding == ENC_UTF8) {
        for (int64_t back = 1; back <= std::min<int64_t>(count, 4); ++back) {
            const uint8_t lead = data[count - back];
            if ((lead & 0xC0) != 0x80) {
                const int64_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                return needed > back ? back : 0;
            }
        }
        return 0;
    }
    if (encoding == ENC_UTF16_LE || encoding == ENC_UTF16_BE) {
        const int64_t partial = count % 2;
        const int64_t last = count - partial - 2;
        const int64_t high = encoding == ENC_UTF16_LE ? 1 : 0;
        return partial + (last >= 0 && (data[last + high] & 0xFC) == 0xD8 ? 2 : 0);
    }
    if (encoding == ENC_UTF32_LE || encoding == ENC_UTF32_BE) {
        return count % 4;
    }
    return 0;
}

bool EncodingInfo::IsAsciiCompatible(EncodingType encoding) {
    return InRanges(kAsciiCompatible, encoding);
}

void EncodingInfo::GetCodeUnitLayout(EncodingType encoding, uint8_t& width, uint8_t& lowBytePosition) {
    width = static_cast<uint8_t>(GetNumBytesInCodeUnit(encoding));
    lowBytePosition =
        (encoding == ENC_UTF16_BE || encoding == ENC_UTF32_BE) ? static_cast<uint8_t>(width - 1) : 0;
}

// Asked of ICU itself, so that every encoding it knows is judged alike.
bool EncodingInfo::ReadsAsciiUnchanged(EncodingType encoding) {
    if (GetNumBytesInCodeUnit(encoding) != 1) {
        return false;
    }
    std::string probe = "\t\n\r";
    for (char c = 0x20; c < 0x7F; ++c) {
        probe.push_back(c);
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(GetEncodingName(encoding), &status);
    if (U_FAILURE(status) || converter == nullptr) {
        return false;
    }
    std::vector<UChar> decoded(probe.size() * 2 + 4);
    int32_t length = ucnv_toUChars(converter, decoded.data(), static_cast<int32_t>(decoded.size()),
                                   probe.data(), static_cast<int32_t>(probe.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status) || length != static_cast<int32_t>(probe.size())) {
        return false;
    }
    for (size_t i = 0; i < probe.size(); ++i) {
        if (decoded[i] != static_cast<UChar>(probe[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace Orvex::Support
