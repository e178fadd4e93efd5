#include "Support/TypedDataWrapper/Conversions/CharToNumReaders.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "Support/TypedDataWrapper/DigitWords.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

enum class SpecialWord { None, Infinity, NegativeInfinity, NaN };

char ToUpperAscii(char in_char) {
    return (in_char >= 'a' && in_char <= 'z') ? static_cast<char>(in_char - 'a' + 'A') : in_char;
}

// in_text matches the first in_length characters of in_word, without regard to case.
bool IsPrefixOfWord(const char* in_text, std::size_t in_length, const char* in_word) {
    if (in_length > std::strlen(in_word)) {
        return false;
    }
    for (std::size_t i = 0; i < in_length; ++i) {
        if (ToUpperAscii(in_text[i]) != in_word[i]) {
            return false;
        }
    }
    return true;
}

inline SpecialWord FindSpecialWord(const char* in_text, std::size_t in_length) {
    // Every word ends in a letter, so number text is let go at its last character.
    if (in_length == 0 || (in_text[in_length - 1] >= '0' && in_text[in_length - 1] <= '9')) {
        return SpecialWord::None;
    }
    if (in_length >= 3 && IsPrefixOfWord(in_text, in_length, "INFINITY")) {
        return SpecialWord::Infinity;
    }
    if (in_length >= 4 && IsPrefixOfWord(in_text, in_length, "-INFINITY")) {
        return SpecialWord::NegativeInfinity;
    }
    if (in_length == 3 && IsPrefixOfWord(in_text, in_length, "NAN")) {
        return SpecialWord::NaN;
    }
    return SpecialWord::None;
}

void SkipLeadingBlanks(const char*& io_text, std::size_t& io_length) {
    while (io_length > 0 && *io_text == ' ') {
        ++io_text;
        --io_length;
    }
}

template <class Float>
AutoPtr<ConversionResult> ParseApproximate(const char* in_text, std::size_t in_length, Float& out_value) {
    SkipLeadingBlanks(in_text, in_length);
    if (in_length == 0) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    switch (FindSpecialWord(in_text, in_length)) {
    case SpecialWord::Infinity:
        out_value = std::numeric_limits<Float>::infinity();
        return nullptr;
    case SpecialWord::NegativeInfinity:
        out_value = -std::numeric_limits<Float>::infinity();
        return nullptr;
    case SpecialWord::NaN:
        out_value = std::numeric_limits<Float>::quiet_NaN();
        return nullptr;
    case SpecialWord::None:
        break;
    }
    // The number reader skips any white space and wants a NUL-terminated text: it gets a copy that
    // starts where a number must start.
    const char first = in_text[0];
    if (!(first == '+' || first == '-' || first == '.' || (first >= '0' && first <= '9'))) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    char inlineCopy[128];
    std::unique_ptr<char[]> heapCopy;
    char* copy = inlineCopy;
    if (in_length >= sizeof(inlineCopy)) {
        heapCopy.reset(new char[in_length + 1]);
        copy = heapCopy.get();
    }
    std::memcpy(copy, in_text, in_length);
    copy[in_length] = 0;
    const char* end = copy;
    const double value = NumberConverter::DecimalTextToDouble(copy, &end);
    if (end == copy) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    // A NUL inside the text ends the reading early and is then not a blank.
    for (const char* rest = end; rest < copy + in_length; ++rest) {
        if (*rest != ' ') {
            return ConversionResult::CreateInvalidCharValForCast();
        }
    }
    const double magnitude = std::fabs(value);
    const int32_t side = first == '-' ? CONV_RANGE_BELOW_MINIMUM : CONV_RANGE_ABOVE_MAXIMUM;
    if constexpr (std::is_same_v<Float, float>) {
        if (magnitude >= static_cast<double>(FLT_MAX)) {
            return ConversionResult::CreateNumericValOutOfRange(side);
        }
        out_value = magnitude < static_cast<double>(FLT_MIN) ? 0.0F : static_cast<float>(value);
    } else {
        if (std::isinf(value)) {
            return ConversionResult::CreateNumericValOutOfRange(side);
        }
        out_value = magnitude < DBL_MIN ? 0.0 : value;
    }
    return nullptr;
}

}  // namespace

AutoPtr<ConversionResult> CharToNumReaders::ParseCharToBit(const char* in_text, std::size_t in_length,
                                                           uint8_t& out_value) {
    SkipLeadingBlanks(in_text, in_length);
    while (in_length > 0 && in_text[in_length - 1] == ' ') {
        --in_length;
    }
    if (in_length == 0) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    if (in_length == 1 && (in_text[0] == '0' || in_text[0] == '1')) {
        out_value = static_cast<uint8_t>(in_text[0] - '0');
        return nullptr;
    }
    if (FindSpecialWord(in_text, in_length) != SpecialWord::None) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    TDWExactNumericType value;
    value.Parse(in_text, in_length, false);
    if (!value.IsValid()) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    static const TDWExactNumericType ONE(int32_t{1});
    static const TDWExactNumericType TWO(int32_t{2});
    const int sign = value.GetSign();
    if (sign == 2) {
        out_value = 0;
        return nullptr;
    }
    if (sign == 1) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
    }
    const int againstOne = value.Compare(ONE);
    if (againstOne == 2) {
        out_value = 1;
        return nullptr;
    }
    if (value >= TWO) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
    }
    out_value = againstOne == 1 ? 0 : 1;
    return ConversionResult::CreateFractionalTrunc(againstOne == 1 ? CONV_TRUNCATED_FROM_NEGATIVE
                                                                   : CONV_TRUNCATED_FROM_NON_NEGATIVE);
}

AutoPtr<ConversionResult> CharToNumReaders::ParseCharToExactNumeric(const char* in_text,
                                                                    std::size_t in_length,
                                                                    TDWExactNumericType& out_value,
                                                                    int16_t& out_digitCount) {
    out_digitCount = 0;
    SkipLeadingBlanks(in_text, in_length);
    if (in_length == 0) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    while (in_length > 0 && (in_text[in_length - 1] == ' ' || in_text[in_length - 1] == '\0')) {
        --in_length;
    }
    switch (FindSpecialWord(in_text, in_length)) {
    case SpecialWord::Infinity:
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
    case SpecialWord::NegativeInfinity:
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
    case SpecialWord::NaN:
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    case SpecialWord::None:
        break;
    }
    out_value.Parse(in_text, in_length, false);
    if (in_length == 0 || !out_value.IsValid()) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    // Runs of digits are counted eight at a time where they start: this pass reads every value's text
    // a second time.
    std::size_t digits = 0;
    std::size_t i = 0;
    while (true) {
        while (in_length - i >= 8 && DigitWords::AreEightDigits(DigitWords::Load(in_text + i))) {
            digits += 8;
            i += 8;
        }
        for (; i < in_length && in_text[i] >= '0' && in_text[i] <= '9'; ++i) {
            ++digits;
        }
        if (i == in_length || (in_text[i] != '+' && in_text[i] != '-' && in_text[i] != '.')) {
            break;
        }
        ++i;
    }
    out_digitCount = static_cast<int16_t>(std::min<std::size_t>(digits, std::numeric_limits<int16_t>::max()));
    return nullptr;
}

AutoPtr<ConversionResult> CharToNumReaders::ParseCharToReal(const char* in_text, std::size_t in_length,
                                                            float& out_value) {
    return ParseApproximate(in_text, in_length, out_value);
}

AutoPtr<ConversionResult> CharToNumReaders::ParseCharToDouble(const char* in_text, std::size_t in_length,
                                                              double& out_value) {
    return ParseApproximate(in_text, in_length, out_value);
}

}  // namespace Orvex::Support
