#include "Support/TypedDataWrapper/Conversions/HexText.h"

#include <array>
#include <cstring>

#include "Support/EncodingInfo.h"

namespace Orvex::Support {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr uint8_t kNotADigit = 0x10;

constexpr std::array<uint8_t, 256> MakeDigitValues() {
    std::array<uint8_t, 256> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = kNotADigit;
    }
    for (uint8_t d = 0; d < 10; ++d) {
        values['0' + d] = d;
    }
    for (uint8_t d = 0; d < 6; ++d) {
        values['A' + d] = static_cast<uint8_t>(10 + d);
        values['a' + d] = static_cast<uint8_t>(10 + d);
    }
    return values;
}

constexpr std::array<uint8_t, 256> kDigitValues = MakeDigitValues();

}  // namespace

HexText::UnitLayout HexText::GetLayout(EncodingType in_encoding) {
    UnitLayout layout{};
    EncodingInfo::GetCodeUnitLayout(in_encoding, layout.width, layout.lowBytePosition);
    return layout;
}

uint64_t HexText::GetKeptCharacters(uint64_t in_byteCount, uint64_t in_roomUnits) {
    const uint64_t whole = 2 * in_byteCount;
    if (in_roomUnits > whole) {
        return whole;
    }
    return in_roomUnits == 0 ? 0 : in_roomUnits - 1;
}

void HexText::Write(const uint8_t* in_bytes, size_t in_firstDigit, size_t in_digitCount, UnitLayout in_layout,
                    uint8_t* out_text) {
    const size_t width = in_layout.width;
    if (width != 1) {
        std::memset(out_text, 0, (in_digitCount + 1) * width);
    }
    uint8_t* unit = out_text + in_layout.lowBytePosition;
    for (size_t digit = in_firstDigit; digit < in_firstDigit + in_digitCount; ++digit) {
        const uint8_t byte = in_bytes[digit / 2];
        *unit = static_cast<uint8_t>(kDigits[digit % 2 == 0 ? byte >> 4 : byte & 0x0F]);
        unit += width;
    }
    if (width == 1) {
        *unit = 0;
    }
}

size_t HexText::Read(const char* in_text, size_t in_pairs, uint8_t* out_bytes) {
    const uint8_t* text = reinterpret_cast<const uint8_t*>(in_text);
    for (size_t i = 0; i < in_pairs; ++i) {
        const uint8_t high = kDigitValues[text[2 * i]];
        const uint8_t low = kDigitValues[text[2 * i + 1]];
        if ((high | low) & kNotADigit) {
            return i;
        }
        out_bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return in_pairs;
}

}  // namespace Orvex::Support
