// DigitWords: eight ASCII characters read as one 64-bit word, tested and valued together, for the
// number readers whose texts are mostly long runs of digits.
#pragma once

#include <cstdint>
#include <cstring>

namespace Orvex::Support {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the eight-digit reads assume little-endian loads");

class DigitWords {
public:
    // The eight characters at in_text as one word, first character lowest; any alignment.
    static uint64_t Load(const char* in_text) {
        uint64_t word;
        std::memcpy(&word, in_text, sizeof word);
        return word;
    }

    // Whether eight characters loaded as one word are all ASCII digits.
    static bool AreEightDigits(uint64_t in_word) {
        return ((in_word & 0xF0F0F0F0F0F0F0F0ull) |
                (((in_word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) == 0x3333333333333333ull;
    }

    // The value of eight ASCII digits loaded as one word: pairs, then quads, then the two halves are
    // combined by multiplication instead of eight dependent steps.
    static uint32_t EightDigitsValue(uint64_t in_word) {
        uint64_t word = in_word - 0x3030303030303030ull;
        word = word * 10 + (word >> 8);
        constexpr uint64_t MASK = 0x000000FF000000FFull;
        constexpr uint64_t HUNDRED_AND_MILLION = 100 + (1000000ull << 32);
        constexpr uint64_t ONE_AND_TEN_THOUSAND = 1 + (10000ull << 32);
        return static_cast<uint32_t>(
            (((word & MASK) * HUNDRED_AND_MILLION) + (((word >> 16) & MASK) * ONE_AND_TEN_THOUSAND)) >> 32);
    }
};

}  // namespace Orvex::Support
