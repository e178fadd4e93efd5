#include "Support/TypedDataWrapper/NumberConverter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/TypedDataWrapper/DigitWords.h"

namespace Orvex::Support {
namespace {

// ---------------------------------------------------------------------------------------------------
// Failures

// The one parameter is the narrow text, decoded as every narrow text is; the string is made only here,
// so the scanners allocate nothing unless they fail.
[[noreturn]] void ThrowInvalidData(const char* key, const char* text, std::size_t length) {
    throw NumberConversionInvalidDataException(
        key, std::vector<orvex_wstring>{orvex_wstring(text, static_cast<int32_t>(length))});
}

[[noreturn]] void ThrowOutOfRange(const char* key, const char* text, std::size_t length) {
    throw NumberConversionOutOfRangeException(
        key, std::vector<orvex_wstring>{orvex_wstring(text, static_cast<int32_t>(length))});
}

[[noreturn]] void NumberConverterThrowNoRoom() {
    throw NumberConversionInvalidDataException("NumToStrConvFailed");
}

// ---------------------------------------------------------------------------------------------------
// Integer digits

constexpr char kNumberConverterDigitPairs[] =
    "00010203040506070809"
    "10111213141516171819"
    "20212223242526272829"
    "30313233343536373839"
    "40414243444546474849"
    "50515253545556575859"
    "60616263646566676869"
    "70717273747576777879"
    "80818283848586878889"
    "90919293949596979899";
static_assert(sizeof(kNumberConverterDigitPairs) == 201, "one pair per number 0 to 99");

template <class U>
constexpr uint8_t CountDigitsBelow1e10(U v) {
    if (v < 100000u) {
        if (v < 100u) {
            return v < 10u ? 1 : 2;
        }
        if (v < 10000u) {
            return v < 1000u ? 3 : 4;
        }
        return 5;
    }
    if (v < 10000000u) {
        return v < 1000000u ? 6 : 7;
    }
    if (v < 1000000000u) {
        return v < 100000000u ? 8 : 9;
    }
    return 10;
}

constexpr uint8_t CountDigits(uint64_t v) {
    if (v < 10000000000ull) {
        return CountDigitsBelow1e10(v);
    }
    if (v < 1000000000000000ull) {
        if (v < 1000000000000ull) {
            return v < 100000000000ull ? 11 : 12;
        }
        if (v < 10000000000000ull) {
            return 13;
        }
        return v < 100000000000000ull ? 14 : 15;
    }
    if (v < 100000000000000000ull) {
        return v < 10000000000000000ull ? 16 : 17;
    }
    if (v < 10000000000000000000ull) {
        return v < 1000000000000000000ull ? 18 : 19;
    }
    return 20;
}

constexpr uint8_t CountDigits(uint32_t v) {
    return CountDigitsBelow1e10(v);
}

// Unsigned arithmetic throughout, so the smallest signed value needs no negation that overflows.
template <class T>
constexpr std::make_unsigned_t<T> Magnitude(T value) {
    using U = std::make_unsigned_t<T>;
    return value < 0 ? static_cast<U>(U(0) - static_cast<U>(value)) : static_cast<U>(value);
}

// Wide enough for the digit loops: 32-bit values stay in 32-bit division, which is cheaper.
template <class T>
using WorkUnsigned = std::conditional_t<(sizeof(T) <= 4), uint32_t, uint64_t>;

// Writes the digits of v so that they end just before `end`; returns the first one.
template <class U>
char* WriteDigitsBackward(U v, char* end) {
    while (v >= 100) {
        end -= 2;
        std::memcpy(end, kNumberConverterDigitPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        end -= 2;
        std::memcpy(end, kNumberConverterDigitPairs + 2 * v, 2);
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

template <class T>
char* WriteToCharArray(T value, uint16_t length, char* buffer) {
    const WorkUnsigned<T> magnitude = Magnitude(value);
    const bool negative = value < 0;
    // Checking the room before writing keeps a too-small buffer untouched, and a length below 2 has no
    // room even for "0" without writing in front of the buffer.
    const unsigned needed = CountDigits(magnitude) + (negative ? 1u : 0u);
    if (length < 2 || needed > length - 1u) {
        NumberConverterThrowNoRoom();
    }
    char* const end = buffer + length - 1;
    *end = '\0';
    char* first = WriteDigitsBackward(magnitude, end);
    if (negative) {
        *--first = '-';
    }
    return first;
}

// Scratch buffers of the string forms: the longest text of the width and its NUL.
constexpr std::size_t kScratchUInt8 = 4;
constexpr std::size_t kScratchInt8 = 5;
constexpr std::size_t kScratchUInt16 = 6;
constexpr std::size_t kScratchInt16 = 7;
constexpr std::size_t kScratchUInt32 = 11;
constexpr std::size_t kScratchInt32 = 12;
constexpr std::size_t kScratchUInt64 = 21;
constexpr std::size_t kScratchInt64 = 21;
// Every floating-point text fits, NUL included: a sign, 15 digits, a point and "e-308" take 22; the
// plain forms take at most a sign, 10 integer digits, a point and 15 decimals.
constexpr std::size_t kFloatScratch = 32;

template <class T>
char* WriteWithoutDigitRoom(T value, uint16_t length, char* buffer) {
    char* const end = buffer + length - 1;
    *end = '\0';
    char* first = WriteDigitsBackward(WorkUnsigned<T>(Magnitude(value)), end);
    if (value < 0) {
        if (first == buffer) {
            NumberConverterThrowNoRoom();
        }
        *--first = '-';
    }
    return first;
}

// Number text is plain ASCII, and the narrow encoding is always one in which ASCII reads as itself, so
// widening each character gives the string decoding would give, without a converter.
orvex_wstring WidenAscii(const char* text, std::size_t length) {
    char16_t wide[kFloatScratch];
    for (std::size_t i = 0; i < length; ++i) {
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    }
    return orvex_wstring(wide, static_cast<int32_t>(length));
}

template <std::size_t N>
std::string ScratchToString(const char* first, const char (&scratch)[N]) {
    return std::string(first, static_cast<std::size_t>(scratch + N - 1 - first));
}

template <std::size_t N>
orvex_wstring ScratchToWString(const char* first, const char (&scratch)[N]) {
    return WidenAscii(first, static_cast<std::size_t>(scratch + N - 1 - first));
}

// ---------------------------------------------------------------------------------------------------
// Integer scanners
//
// The magnitude is gathered in 64-bit unsigned arithmetic against the limit of the target type (its
// maximum, or the magnitude of its minimum for a negative number). Once the limit is passed the flag
// stays set and the scan goes on only to find a strict-mode bad character, which takes precedence.

inline unsigned DigitValue(char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

template <class T>
constexpr uint64_t RangeLimit(bool negative) {
    return negative ? uint64_t(std::numeric_limits<T>::max()) + 1 : uint64_t(std::numeric_limits<T>::max());
}

template <class T>
T FromMagnitude(uint64_t magnitude, bool negative) {
    // Two's-complement narrowing: the magnitude is within the type's range here.
    return static_cast<T>(negative ? uint64_t(0) - magnitude : magnitude);
}

struct DigitRun {
    const char* stop;    // the first character not taken: the end, a NUL or a non-digit
    uint64_t magnitude;  // meaningless when beyond
    bool beyond;         // the digits exceed the limit
};

// Reads digits from p up to `end` (null: up to the NUL). Fewer digits than the type's digits10 cannot
// pass any limit, so only the digits after those pay for the range test.
template <class T>
DigitRun ScanDigits(const char* p, const char* end, uint64_t limit) {
    constexpr int kSafeDigits = std::numeric_limits<T>::digits10;
    uint64_t magnitude = 0;
    for (int taken = 0; taken < kSafeDigits; ++taken, ++p) {
        const unsigned digit = (p == end) ? 10u : DigitValue(*p);
        if (digit > 9) {
            return {p, magnitude, false};
        }
        magnitude = magnitude * 10 + digit;
    }
    bool beyond = false;
    for (; p != end; ++p) {
        const unsigned digit = DigitValue(*p);
        if (digit > 9) {
            break;
        }
        beyond = beyond || magnitude > limit / 10 || magnitude * 10 > limit - digit;
        magnitude = magnitude * 10 + digit;
    }
    return {p, magnitude, beyond};
}

template <class T>
T ScanTerminated(const char* text, bool strict) {
    constexpr bool isSigned = std::numeric_limits<T>::is_signed;
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        if constexpr (!isSigned) {
            ThrowOutOfRange("StrToNumConvFailedUnsigned", text, std::strlen(text));
        }
        negative = true;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    if (strict && *p == '\0') {
        ThrowInvalidData("StrToNumConvFailed", p, 0);
    }
    const DigitRun run = ScanDigits<T>(p, nullptr, RangeLimit<T>(negative));
    if (strict && *run.stop != '\0') {
        ThrowInvalidData("StrToNumConvFailed", run.stop, std::strlen(run.stop));
    }
    if (run.beyond) {
        ThrowOutOfRange(negative ? "StrToNumConvFailedUnderflow" : "StrToNumConvFailedOverflow", run.stop,
                        std::strlen(run.stop));
    }
    return FromMagnitude<T>(run.magnitude, negative);
}

template <class T>
T ScanCounted(const char* text, std::size_t length, bool strict) {
    constexpr bool isSigned = std::numeric_limits<T>::is_signed;
    if (length == 0) {
        ThrowInvalidData("StrToNumConvFailed", "", 0);
    }
    const char* p = text;
    const char* const end = text + length;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    if (strict && p == end && p != text) {
        ThrowInvalidData("StrToNumConvFailed", text, length);
    }
    const DigitRun run = ScanDigits<T>(p, end, RangeLimit<T>(negative));
    if (strict && run.stop != end) {
        ThrowInvalidData("StrToNumConvFailed", text, length);
    }
    // A negative unsigned number fails whatever its digits, but only after a strict-mode bad character
    // and an overflow test that does not apply to it.
    if (run.beyond && (isSigned || !negative)) {
        ThrowOutOfRange(negative ? "StrToNumConvFailedUnderflow" : "StrToNumConvFailedOverflow", text,
                        length);
    }
    if constexpr (!isSigned) {
        if (negative) {
            ThrowOutOfRange("StrToNumConvFailedUnsigned", text, length);
        }
    }
    return FromMagnitude<T>(run.magnitude, negative);
}

// ---------------------------------------------------------------------------------------------------
// Floating point to text

constexpr char kPositiveInfinityText[] = "INFINITY";
constexpr char kNegativeInfinityText[] = "-INFINITY";
constexpr char kNaNText[] = "NaN";

constexpr double kNumberConverterPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr double kNegativePowersOfTen[] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                           1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
constexpr uint64_t kIntegerPowersOfTen[] = {1ull,
                                            10ull,
                                            100ull,
                                            1000ull,
                                            10000ull,
                                            100000ull,
                                            1000000ull,
                                            10000000ull,
                                            100000000ull,
                                            1000000000ull,
                                            10000000000ull,
                                            100000000000ull,
                                            1000000000000ull,
                                            10000000000000ull,
                                            100000000000000ull,
                                            1000000000000000ull};
constexpr unsigned kMaxPrecision = 15;
static_assert(std::size(kNumberConverterPowersOfTen) == kMaxPrecision + 1, "10^0 to 10^15");
static_assert(std::size(kNegativePowersOfTen) == kMaxPrecision + 1, "10^0 to 10^-15");
static_assert(std::size(kIntegerPowersOfTen) == kMaxPrecision + 1, "10^0 to 10^15");

// Above this the integer part no longer fits the plain writer's 32-bit range.
constexpr double kPlainLimit = 2147483647.0;

std::size_t CopyText(const char* text, std::size_t length, char* buffer) {
    std::memcpy(buffer, text, length);
    return length;
}

// NaN and the infinities never reach the digit writers; the formatters spell them as the readers do.
std::size_t WriteSpecial(double value, char* buffer) {
    if (std::isnan(value)) {
        return CopyText(kNaNText, sizeof(kNaNText) - 1, buffer);
    }
    return value < 0 ? CopyText(kNegativeInfinityText, sizeof(kNegativeInfinityText) - 1, buffer)
                     : CopyText(kPositiveInfinityText, sizeof(kPositiveInfinityText) - 1, buffer);
}

// Widens the exponent of a to_chars text to at least three digits, as the C formats write it here
// ("1e+15" becomes "1e+015"). The text ends at `end`; returns its new end.
char* WidenExponent(char* begin, char* end) {
    char* e = static_cast<char*>(std::memchr(begin, 'e', static_cast<std::size_t>(end - begin)));
    if (e == nullptr) {
        return end;
    }
    char* const digits = e + 2;  // past 'e' and its sign, which to_chars always writes
    const std::ptrdiff_t count = end - digits;
    if (count >= 3) {
        return end;
    }
    const std::ptrdiff_t pad = 3 - count;
    std::memmove(digits + pad, digits, static_cast<std::size_t>(count));
    std::memset(digits, '0', static_cast<std::size_t>(pad));
    return end + pad;
}

// The C "%.*g" (general) or "%.*e" (scientific) form, exact rounding, '.' whatever the locale.
std::size_t WriteExponentForm(double value, char* buffer, std::chars_format format, int precision) {
    if (!std::isfinite(value)) {
        const std::size_t length = WriteSpecial(value, buffer);
        buffer[length] = '\0';
        return length;
    }
    // The scratch leaves room for the exponent's padding behind the longest text.
    char scratch[kFloatScratch];
    const std::to_chars_result written =
        std::to_chars(scratch, scratch + kFloatScratch - 2, value, format, precision);
    char* const end = WidenExponent(scratch, written.ptr);
    const std::size_t length = static_cast<std::size_t>(end - scratch);
    std::memcpy(buffer, scratch, length);
    buffer[length] = '\0';
    return length;
}

// Whether a value whose rounded product with a power of ten is s (fraction t = s - trunc(s)) must
// round up. The product of two doubles is rounded once; at an apparent tie the exact remainder
// decides, so the text is the correct rounding of the stored value, not of the rounded product.
bool FractionRoundsUp(double fraction, double scale, double s, double t, uint64_t truncated) {
    if (t != 0.5) {
        return t > 0.5;
    }
    const double remainder = std::fma(fraction, scale, -s);
    if (remainder != 0) {
        return remainder > 0;
    }
    return (truncated & 1) != 0;
}

enum class FractionStyle { Trimmed, Fixed };

// The plain decimal form of a finite magnitude a (0 < a <= kPlainLimit) with `decimals` fraction
// digits, rounded to nearest with ties to even. Trimmed drops trailing zeros and a bare point.
std::size_t WritePlain(double a, bool negative, unsigned decimals, FractionStyle style, char* buffer) {
    uint64_t integer = static_cast<uint64_t>(a);
    const double fraction = a - static_cast<double>(integer);  // exact
    uint64_t digits = 0;
    if (decimals == 0) {
        if (fraction > 0.5 || (fraction == 0.5 && (integer & 1) != 0)) {
            ++integer;
        }
    } else {
        const double scale = kNumberConverterPowersOfTen[decimals];
        const double s = fraction * scale;
        digits = static_cast<uint64_t>(s);
        const double t = s - static_cast<double>(digits);
        if (FractionRoundsUp(fraction, scale, s, t, digits)) {
            ++digits;
        }
        if (digits == kIntegerPowersOfTen[decimals]) {
            digits = 0;
            ++integer;
        }
    }

    char scratch[kFloatScratch];
    char* const end = scratch + kFloatScratch;
    char* first = end;
    if (style == FractionStyle::Fixed ? decimals > 0 : digits != 0) {
        if (style == FractionStyle::Trimmed) {
            while (digits % 10 == 0) {
                digits /= 10;
                --decimals;
            }
        }
        first = WriteDigitsBackward(digits, end);
        char* const fractionStart = end - decimals;
        while (first > fractionStart) {
            *--first = '0';
        }
        *--first = '.';
    }
    first = WriteDigitsBackward(integer, first);
    if (negative) {
        *--first = '-';
    }
    const std::size_t length = static_cast<std::size_t>(end - first);
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
    return length;
}

unsigned ClampDecimals(int decimals) {
    return decimals < 0 ? 0u : decimals > int(kMaxPrecision) ? kMaxPrecision : unsigned(decimals);
}

// The shared clean-up of the NumberConverter forms: no trailing point, and no point right before an
// exponent ("1.e+020").
std::size_t RemoveBarePoint(char* buffer, std::size_t length) {
    if (length > 0 && buffer[length - 1] == '.') {
        buffer[--length] = '\0';
    } else if (length >= 6 && buffer[length - 5] == 'e' && buffer[length - 6] == '.') {
        std::memmove(buffer + length - 6, buffer + length - 5, 6);  // the exponent and its NUL
        --length;
    }
    return length;
}

std::size_t DoubleToCharArray(double value, uint16_t precision, char* buffer) {
    if (!std::isfinite(value)) {
        return WriteSpecial(value, buffer);
    }
    return RemoveBarePoint(buffer, NumberConverter::FormatDouble(value, buffer, precision));
}

// ---------------------------------------------------------------------------------------------------
// Text to floating point

inline bool NumberConverterIsDigit(char c) {
    return DigitValue(c) <= 9;
}
inline bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Anything larger counts as this, so that absurd exponents cannot overflow the arithmetic.
constexpr long kExponentClamp = 19999;

// Exact products and quotients: a significand below 2^53 (2^24 for a float) times or over a power of ten
// that the type holds exactly is one correctly rounded operation.
template <class F>
struct ExactPath;
template <>
struct ExactPath<double> {
    static constexpr int kDigits = 15;
    static constexpr long kPowers = 22;
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};
template <>
struct ExactPath<float> {
    static constexpr int kDigits = 7;
    static constexpr long kPowers = 10;
    static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                             1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};
static_assert(std::size(ExactPath<double>::kPowersOfTen) == ExactPath<double>::kPowers + 1, "10^0 to 10^22");
static_assert(std::size(ExactPath<float>::kPowersOfTen) == ExactPath<float>::kPowers + 1, "10^0 to 10^10");

// The first 19 significant digits of a number, which a 64-bit word always holds, and the power of ten
// that scales them back to the number.
struct DigitGatherer {
    uint64_t significand = 0;
    int count = 0;         // digits in the significand; leading zeros are never taken
    bool dropped = false;  // a non-zero digit beyond the nineteenth
    long decimalExponent = 0;

    // Takes the run of digits at p (integer or fraction digits); returns where the run ends.
    const char* Take(const char* p, const char* last, bool fraction) {
        while (count <= 11 && last - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (!DigitWords::AreEightDigits(word)) {
                break;
            }
            significand = significand * 100000000 + DigitWords::EightDigitsValue(word);
            count += 8;
            decimalExponent -= fraction ? 8 : 0;
            p += 8;
        }
        for (; p < last && NumberConverterIsDigit(*p); ++p) {
            const unsigned digit = DigitValue(*p);
            if (count < 19) {
                significand = significand * 10 + digit;
                // A zero significand means only leading zeros so far: they are not significant.
                count += significand != 0 ? 1 : 0;
                decimalExponent -= fraction ? 1 : 0;
            } else {
                dropped = dropped || digit != 0;
                decimalExponent += fraction ? 0 : 1;
            }
        }
        return p;
    }
};

// Reads the decimal number at the start of [begin, last) (a NUL ends it too): white space, one sign,
// digits with at most one point, an optional exponent. One pass fixes the number's extent and gathers
// up to 19 significant digits; short numbers are then exact in plain arithmetic, and the rest go to
// std::from_chars, which rounds correctly whatever the length.
template <class F>
F ParseDecimal(const char* begin, const char* last, const char** end) {
    auto at = [last](const char* q) { return q < last ? *q : '\0'; };
    const char* p = begin;
    while (IsSpace(at(p))) {
        ++p;
    }
    bool negative = false;
    if (at(p) == '+' || at(p) == '-') {
        negative = at(p) == '-';
        ++p;
    }
    const char* const mantissa = p;
    DigitGatherer digits;
    while (p < last && *p == '0') {
        ++p;
    }
    p = digits.Take(p, last, false);
    std::size_t digitCount = static_cast<std::size_t>(p - mantissa);
    if (at(p) == '.') {
        const char* const fraction = p + 1;
        const char* q = fraction;
        if (digits.count == 0) {
            while (q < last && *q == '0') {
                ++q;
            }
            digits.decimalExponent -= long(q - fraction);
        }
        q = digits.Take(q, last, true);
        digitCount += static_cast<std::size_t>(q - fraction);
        if (digitCount > 0) {
            p = q;
        }
    }
    if (digitCount == 0) {
        if (end != nullptr) {
            *end = begin;
        }
        return F(0);
    }
    const char* const mantissaEnd = p;
    long exponent = 0;
    bool clamped = false;
    if (at(p) == 'e' || at(p) == 'E') {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (at(q) == '+' || at(q) == '-') {
            negativeExponent = at(q) == '-';
            ++q;
        }
        if (NumberConverterIsDigit(at(q))) {
            for (; NumberConverterIsDigit(at(q)); ++q) {
                if (exponent <= kExponentClamp) {
                    exponent = exponent * 10 + long(DigitValue(*q));
                }
            }
            if (exponent > kExponentClamp) {
                exponent = kExponentClamp;
                clamped = true;
            }
            if (negativeExponent) {
                exponent = -exponent;
            }
            p = q;
        }
    }
    if (end != nullptr) {
        *end = p;
    }

    using Exact = ExactPath<F>;
    F value = F(0);
    const long scale = digits.decimalExponent + exponent;
    if (digits.significand == 0) {
        // Zero digits stay zero whatever the exponent.
    } else if (!digits.dropped && digits.count <= Exact::kDigits && scale >= -Exact::kPowers &&
               scale <= Exact::kPowers) {
        const F significand = F(digits.significand);
        value =
            scale < 0 ? significand / Exact::kPowersOfTen[-scale] : significand * Exact::kPowersOfTen[scale];
    } else {
        std::from_chars_result parsed;
        if (!clamped) {
            parsed = std::from_chars(mantissa, p, value, std::chars_format::general);
        } else {
            const std::string rewritten = std::string(mantissa, mantissaEnd) + 'e' + std::to_string(exponent);
            parsed = std::from_chars(rewritten.data(), rewritten.data() + rewritten.size(), value,
                                     std::chars_format::general);
        }
        if (parsed.ec == std::errc::result_out_of_range) {
            // The leading digit's decimal exponent tells an overflow from an underflow.
            value = scale + digits.count - 1 >= 0 ? std::numeric_limits<F>::infinity() : F(0);
        }
    }
    return negative ? -value : value;
}

bool EqualsPrefixIgnoringCase(const char* text, std::size_t length, const char* word,
                              std::size_t wordLength) {
    if (length > wordLength) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        char w = word[i];
        if (w >= 'a' && w <= 'z') {
            w = static_cast<char>(w - 'a' + 'A');
        }
        if (c != w) {
            return false;
        }
    }
    return true;
}

// The text is [text, text + length) and holds no NUL.
template <class F>
F ParseFloatingText(const char* text, std::size_t length, bool strict) {
    // One test of the first character spares numbers the word comparisons.
    const char first = length == 0 ? '\0' : text[0];
    if (first == 'i' || first == 'I' || first == 'n' || first == 'N' || first == '-') {
        if (length > 2 && EqualsPrefixIgnoringCase(text, length, kPositiveInfinityText,
                                                   sizeof(kPositiveInfinityText) - 1)) {
            return std::numeric_limits<F>::infinity();
        }
        if (length > 3 && EqualsPrefixIgnoringCase(text, length, kNegativeInfinityText,
                                                   sizeof(kNegativeInfinityText) - 1)) {
            return -std::numeric_limits<F>::infinity();
        }
        if (length == 3 && EqualsPrefixIgnoringCase(text, length, kNaNText, 3)) {
            return std::numeric_limits<F>::quiet_NaN();
        }
    }
    const char* end = nullptr;
    const F value = ParseDecimal<F>(text, text + length, &end);
    if (strict && end != text + length) {
        ThrowInvalidData("StrToNumConvFailed", text, length);
    }
    return value;
}

// A NULL string reads as empty text.
std::string ToAnsi(const orvex_wstring& text) {
    return text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
}
std::string NumberConverterToUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(ENC_UTF8);
}

std::size_t LengthToNul(const char* text, std::size_t length) {
    if (length == 0) {
        return 0;  // the text may then be a null pointer, which memchr must not see
    }
    const void* nul = std::memchr(text, '\0', length);
    return nul == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(nul) - text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------

uint8_t NumberConverter::GetNumberOfDigitsInt8(int8_t value) {
    return CountDigits(uint32_t(Magnitude(value)));
}
uint8_t NumberConverter::GetNumberOfDigitsUInt8(uint8_t value) {
    return CountDigits(uint32_t(value));
}
uint8_t NumberConverter::GetNumberOfDigitsInt16(int16_t value) {
    return CountDigits(uint32_t(Magnitude(value)));
}
uint8_t NumberConverter::GetNumberOfDigitsUInt16(uint16_t value) {
    return CountDigits(uint32_t(value));
}
uint8_t NumberConverter::GetNumberOfDigitsInt32(int32_t value) {
    return CountDigits(Magnitude(value));
}
uint8_t NumberConverter::GetNumberOfDigitsUInt32(uint32_t value) {
    return CountDigits(value);
}
uint8_t NumberConverter::GetNumberOfDigitsInt64(int64_t value) {
    return CountDigits(Magnitude(value));
}
uint8_t NumberConverter::GetNumberOfDigitsUInt64(uint64_t value) {
    return CountDigits(value);
}

bool NumberConverter::IsDoubleNaN(const double& value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (bits & 0x000FFFFFFFFFFFFFull) != 0;
}

bool NumberConverter::IsFloatNaN(const float& value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7F800000u) == 0x7F800000u && (bits & 0x007FFFFFu) != 0;
}

char* NumberConverter::ConvertInt8ToCharArray(int8_t value, uint16_t length, char* buffer) {
    return WriteToCharArray(value, length, buffer);
}
char* NumberConverter::ConvertInt16ToCharArray(int16_t value, uint16_t length, char* buffer) {
    return WriteToCharArray(value, length, buffer);
}
char* NumberConverter::ConvertInt32ToCharArray(int32_t value, uint16_t length, char* buffer) {
    return WriteToCharArray(value, length, buffer);
}
char* NumberConverter::ConvertInt64ToCharArray(int64_t value, uint16_t length, char* buffer) {
    return WriteToCharArray(value, length, buffer);
}
char* NumberConverter::ConvertUInt8ToCharArray(uint8_t value, uint16_t length, char* buffer) {
    return WriteToCharArray(value, length, buffer);
}
char* NumberConverter::ConvertUInt16ToCharArray(uint16_t value, uint16_t length, char* buffer) {
    return WriteToCharArray(value, length, buffer);
}
char* NumberConverter::ConvertUInt32ToCharArray(uint32_t value, uint16_t length, char* buffer) {
    return WriteToCharArray(value, length, buffer);
}
char* NumberConverter::ConvertUInt64ToCharArray(uint64_t value, uint16_t length, char* buffer) {
    return WriteToCharArray(value, length, buffer);
}

char* NumberConverter::WriteUInt64Digits(uint64_t value, uint16_t length, char* buffer) {
    // Values that fit 32 bits take the cheaper 32-bit divisions.
    return value <= UINT32_MAX ? WriteWithoutDigitRoom(static_cast<uint32_t>(value), length, buffer)
                               : WriteWithoutDigitRoom(value, length, buffer);
}
char* NumberConverter::WriteInt8Digits(int8_t value, uint16_t length, char* buffer) {
    return WriteWithoutDigitRoom(value, length, buffer);
}
char* NumberConverter::WriteInt16Digits(int16_t value, uint16_t length, char* buffer) {
    return WriteWithoutDigitRoom(value, length, buffer);
}
char* NumberConverter::WriteInt32Digits(int32_t value, uint16_t length, char* buffer) {
    return WriteWithoutDigitRoom(value, length, buffer);
}
char* NumberConverter::WriteInt64Digits(int64_t value, uint16_t length, char* buffer) {
    return WriteWithoutDigitRoom(value, length, buffer);
}

orvex_wstring NumberConverter::ConvertInt8ToWString(int8_t value) {
    char scratch[kScratchInt8];
    return ScratchToWString(WriteInt8Digits(value, sizeof scratch, scratch), scratch);
}
orvex_wstring NumberConverter::ConvertInt16ToWString(int16_t value) {
    char scratch[kScratchInt16];
    return ScratchToWString(WriteInt16Digits(value, sizeof scratch, scratch), scratch);
}
orvex_wstring NumberConverter::ConvertInt32ToWString(int32_t value) {
    char scratch[kScratchInt32];
    return ScratchToWString(WriteInt32Digits(value, sizeof scratch, scratch), scratch);
}
orvex_wstring NumberConverter::ConvertInt64ToWString(int64_t value) {
    char scratch[kScratchInt64];
    return ScratchToWString(WriteInt64Digits(value, sizeof scratch, scratch), scratch);
}
orvex_wstring NumberConverter::ConvertUInt8ToWString(uint8_t value) {
    char scratch[kScratchUInt8];
    return ScratchToWString(WriteUInt64Digits(value, sizeof scratch, scratch), scratch);
}
orvex_wstring NumberConverter::ConvertUInt16ToWString(uint16_t value) {
    char scratch[kScratchUInt16];
    return ScratchToWString(WriteUInt64Digits(value, sizeof scratch, scratch), scratch);
}
orvex_wstring NumberConverter::ConvertUInt32ToWString(uint32_t value) {
    char scratch[kScratchUInt32];
    return ScratchToWString(WriteUInt64Digits(value, sizeof scratch, scratch), scratch);
}
orvex_wstring NumberConverter::ConvertUInt64ToWString(uint64_t value) {
    char scratch[kScratchUInt64];
    return ScratchToWString(WriteUInt64Digits(value, sizeof scratch, scratch), scratch);
}

std::string NumberConverter::ConvertInt8ToString(int8_t value) {
    char scratch[kScratchInt8];
    return ScratchToString(WriteInt8Digits(value, sizeof scratch, scratch), scratch);
}
std::string NumberConverter::ConvertInt16ToString(int16_t value) {
    char scratch[kScratchInt16];
    return ScratchToString(WriteInt16Digits(value, sizeof scratch, scratch), scratch);
}
std::string NumberConverter::ConvertInt32ToString(int32_t value) {
    char scratch[kScratchInt32];
    return ScratchToString(WriteInt32Digits(value, sizeof scratch, scratch), scratch);
}
std::string NumberConverter::ConvertInt64ToString(int64_t value) {
    char scratch[kScratchInt64];
    return ScratchToString(WriteInt64Digits(value, sizeof scratch, scratch), scratch);
}
std::string NumberConverter::ConvertUInt8ToString(uint8_t value) {
    char scratch[kScratchUInt8];
    return ScratchToString(WriteUInt64Digits(value, sizeof scratch, scratch), scratch);
}
std::string NumberConverter::ConvertUInt16ToString(uint16_t value) {
    char scratch[kScratchUInt16];
    return ScratchToString(WriteUInt64Digits(value, sizeof scratch, scratch), scratch);
}
std::string NumberConverter::ConvertUInt32ToString(uint32_t value) {
    char scratch[kScratchUInt32];
    return ScratchToString(WriteUInt64Digits(value, sizeof scratch, scratch), scratch);
}
std::string NumberConverter::ConvertUInt64ToString(uint64_t value) {
    char scratch[kScratchUInt64];
    return ScratchToString(WriteUInt64Digits(value, sizeof scratch, scratch), scratch);
}

int8_t NumberConverter::ConvertCharsToInt8(const char* text, bool strict) {
    return ScanTerminated<int8_t>(text, strict);
}
int16_t NumberConverter::ConvertCharsToInt16(const char* text, bool strict) {
    return ScanTerminated<int16_t>(text, strict);
}
int32_t NumberConverter::ConvertCharsToInt32(const char* text, bool strict) {
    return ScanTerminated<int32_t>(text, strict);
}
int64_t NumberConverter::ConvertCharsToInt64(const char* text, bool strict) {
    return ScanTerminated<int64_t>(text, strict);
}
uint8_t NumberConverter::ConvertCharsToUInt8(const char* text, bool strict) {
    return ScanTerminated<uint8_t>(text, strict);
}
uint16_t NumberConverter::ConvertCharsToUInt16(const char* text, bool strict) {
    return ScanTerminated<uint16_t>(text, strict);
}
uint32_t NumberConverter::ConvertCharsToUInt32(const char* text, bool strict) {
    return ScanTerminated<uint32_t>(text, strict);
}
uint64_t NumberConverter::ConvertCharsToUInt64(const char* text, bool strict) {
    return ScanTerminated<uint64_t>(text, strict);
}

int8_t NumberConverter::ConvertCharsWithLengthToInt8(const char* text, std::size_t length, bool strict) {
    return ScanCounted<int8_t>(text, length, strict);
}
int16_t NumberConverter::ConvertCharsWithLengthToInt16(const char* text, std::size_t length, bool strict) {
    return ScanCounted<int16_t>(text, length, strict);
}
int32_t NumberConverter::ConvertCharsWithLengthToInt32(const char* text, std::size_t length, bool strict) {
    return ScanCounted<int32_t>(text, length, strict);
}
int64_t NumberConverter::ConvertCharsWithLengthToInt64(const char* text, std::size_t length, bool strict) {
    return ScanCounted<int64_t>(text, length, strict);
}
uint8_t NumberConverter::ConvertCharsWithLengthToUInt8(const char* text, std::size_t length, bool strict) {
    return ScanCounted<uint8_t>(text, length, strict);
}
uint16_t NumberConverter::ConvertCharsWithLengthToUInt16(const char* text, std::size_t length, bool strict) {
    return ScanCounted<uint16_t>(text, length, strict);
}
uint32_t NumberConverter::ConvertCharsWithLengthToUInt32(const char* text, std::size_t length, bool strict) {
    return ScanCounted<uint32_t>(text, length, strict);
}
uint64_t NumberConverter::ConvertCharsWithLengthToUInt64(const char* text, std::size_t length, bool strict) {
    return ScanCounted<uint64_t>(text, length, strict);
}

int8_t NumberConverter::ConvertStringToInt8(const std::string& text, bool strict) {
    return ScanTerminated<int8_t>(text.c_str(), strict);
}
int16_t NumberConverter::ConvertStringToInt16(const std::string& text, bool strict) {
    return ScanTerminated<int16_t>(text.c_str(), strict);
}
int32_t NumberConverter::ConvertStringToInt32(const std::string& text, bool strict) {
    return ScanTerminated<int32_t>(text.c_str(), strict);
}
int64_t NumberConverter::ConvertStringToInt64(const std::string& text, bool strict) {
    return ScanCounted<int64_t>(text.data(), text.size(), strict);
}
uint8_t NumberConverter::ConvertStringToUInt8(const std::string& text, bool strict) {
    return ScanTerminated<uint8_t>(text.c_str(), strict);
}
uint16_t NumberConverter::ConvertStringToUInt16(const std::string& text, bool strict) {
    return ScanTerminated<uint16_t>(text.c_str(), strict);
}
uint32_t NumberConverter::ConvertStringToUInt32(const std::string& text, bool strict) {
    return ScanTerminated<uint32_t>(text.c_str(), strict);
}
uint64_t NumberConverter::ConvertStringToUInt64(const std::string& text, bool strict) {
    return ScanCounted<uint64_t>(text.data(), text.size(), strict);
}
int64_t NumberConverter::ConvertTerminatedStringToInt64(const std::string& text, bool strict) {
    return ScanTerminated<int64_t>(text.c_str(), strict);
}
uint64_t NumberConverter::ConvertTerminatedStringToUInt64(const std::string& text, bool strict) {
    return ScanTerminated<uint64_t>(text.c_str(), strict);
}

int8_t NumberConverter::ConvertWStringToInt8(const orvex_wstring& text, bool strict) {
    return ScanTerminated<int8_t>(ToAnsi(text).c_str(), strict);
}
int16_t NumberConverter::ConvertWStringToInt16(const orvex_wstring& text, bool strict) {
    return ScanTerminated<int16_t>(ToAnsi(text).c_str(), strict);
}
int32_t NumberConverter::ConvertWStringToInt32(const orvex_wstring& text, bool strict) {
    return ScanTerminated<int32_t>(ToAnsi(text).c_str(), strict);
}
int64_t NumberConverter::ConvertWStringToInt64(const orvex_wstring& text, bool strict) {
    return ScanTerminated<int64_t>(ToAnsi(text).c_str(), strict);
}
uint8_t NumberConverter::ConvertWStringToUInt8(const orvex_wstring& text, bool strict) {
    return ScanTerminated<uint8_t>(ToAnsi(text).c_str(), strict);
}
uint16_t NumberConverter::ConvertWStringToUInt16(const orvex_wstring& text, bool strict) {
    return ScanTerminated<uint16_t>(ToAnsi(text).c_str(), strict);
}
uint32_t NumberConverter::ConvertWStringToUInt32(const orvex_wstring& text, bool strict) {
    return ScanTerminated<uint32_t>(ToAnsi(text).c_str(), strict);
}
uint64_t NumberConverter::ConvertWStringToUInt64(const orvex_wstring& text, bool strict) {
    return ScanTerminated<uint64_t>(ToAnsi(text).c_str(), strict);
}
int64_t NumberConverter::ConvertWStringToInt64WithLength(const orvex_wstring& text, bool strict) {
    const std::string narrow = ToAnsi(text);
    return ScanCounted<int64_t>(narrow.data(), narrow.size(), strict);
}
uint64_t NumberConverter::ConvertWStringToUInt64WithLength(const orvex_wstring& text, bool strict) {
    const std::string narrow = ToAnsi(text);
    return ScanCounted<uint64_t>(narrow.data(), narrow.size(), strict);
}

int8_t NumberConverter::ConvertUTF8WStringToInt8(const orvex_wstring& text, bool strict) {
    const std::string narrow = NumberConverterToUtf8(text);
    return ScanCounted<int8_t>(narrow.data(), narrow.size(), strict);
}
int16_t NumberConverter::ConvertUTF8WStringToInt16(const orvex_wstring& text, bool strict) {
    const std::string narrow = NumberConverterToUtf8(text);
    return ScanCounted<int16_t>(narrow.data(), narrow.size(), strict);
}
int32_t NumberConverter::ConvertUTF8WStringToInt32(const orvex_wstring& text, bool strict) {
    const std::string narrow = NumberConverterToUtf8(text);
    return ScanCounted<int32_t>(narrow.data(), narrow.size(), strict);
}
int64_t NumberConverter::ConvertUTF8WStringToInt64(const orvex_wstring& text, bool strict) {
    const std::string narrow = NumberConverterToUtf8(text);
    return ScanCounted<int64_t>(narrow.data(), narrow.size(), strict);
}
uint8_t NumberConverter::ConvertUTF8WStringToUInt8(const orvex_wstring& text, bool strict) {
    const std::string narrow = NumberConverterToUtf8(text);
    return ScanCounted<uint8_t>(narrow.data(), narrow.size(), strict);
}
uint16_t NumberConverter::ConvertUTF8WStringToUInt16(const orvex_wstring& text, bool strict) {
    const std::string narrow = NumberConverterToUtf8(text);
    return ScanCounted<uint16_t>(narrow.data(), narrow.size(), strict);
}
uint32_t NumberConverter::ConvertUTF8WStringToUInt32(const orvex_wstring& text, bool strict) {
    const std::string narrow = NumberConverterToUtf8(text);
    return ScanCounted<uint32_t>(narrow.data(), narrow.size(), strict);
}
uint64_t NumberConverter::ConvertUTF8WStringToUInt64(const orvex_wstring& text, bool strict) {
    const std::string narrow = NumberConverterToUtf8(text);
    return ScanCounted<uint64_t>(narrow.data(), narrow.size(), strict);
}

std::size_t NumberConverter::ConvertSingleToCharArray(float value, uint16_t precision, char* buffer) {
    return DoubleToCharArray(static_cast<double>(value), precision, buffer);
}
std::size_t NumberConverter::ConvertSingleToCharArray(float value, char* buffer) {
    return DoubleToCharArray(static_cast<double>(value), 7, buffer);
}
std::size_t NumberConverter::ConvertDoubleToCharArray(double value, uint16_t precision, char* buffer) {
    return DoubleToCharArray(value, precision, buffer);
}
std::size_t NumberConverter::ConvertDoubleToCharArray(double value, char* buffer) {
    return DoubleToCharArray(value, 15, buffer);
}

std::string NumberConverter::ConvertSingleToString(float value) {
    char scratch[kFloatScratch];
    return std::string(scratch, ConvertSingleToCharArray(value, scratch));
}
std::string NumberConverter::ConvertDoubleToString(double value) {
    char scratch[kFloatScratch];
    return std::string(scratch, ConvertDoubleToCharArray(value, scratch));
}

orvex_wstring NumberConverter::ConvertSingleToWString(float value) {
    char scratch[kFloatScratch];
    return WidenAscii(scratch, ConvertSingleToCharArray(value, scratch));
}
orvex_wstring NumberConverter::ConvertDoubleToWString(double value) {
    char scratch[kFloatScratch];
    return WidenAscii(scratch, ConvertDoubleToCharArray(value, scratch));
}

double NumberConverter::ConvertCharsToDouble(const char* text, bool strict) {
    return ParseFloatingText<double>(text, std::strlen(text), strict);
}
float NumberConverter::ConvertCharsToSingle(const char* text, bool strict) {
    return ParseFloatingText<float>(text, std::strlen(text), strict);
}
double NumberConverter::ConvertCharsWithLengthToDouble(const char* text, std::size_t length, bool strict) {
    return ParseFloatingText<double>(text, LengthToNul(text, length), strict);
}
float NumberConverter::ConvertCharsWithLengthToSingle(const char* text, std::size_t length, bool strict) {
    return ParseFloatingText<float>(text, LengthToNul(text, length), strict);
}
double NumberConverter::ConvertStringToDouble(const std::string& text, bool strict) {
    return ParseFloatingText<double>(text.data(), LengthToNul(text.data(), text.size()), strict);
}
float NumberConverter::ConvertStringToSingle(const std::string& text, bool strict) {
    return ParseFloatingText<float>(text.data(), LengthToNul(text.data(), text.size()), strict);
}

double NumberConverter::ConvertWStringToDouble(const orvex_wstring& text, bool strict) {
    return ConvertStringToDouble(NumberConverterToUtf8(text), strict);
}
float NumberConverter::ConvertWStringToSingle(const orvex_wstring& text, bool strict) {
    return ConvertStringToSingle(NumberConverterToUtf8(text), strict);
}
double NumberConverter::ConvertUTF8WStringToDouble(const orvex_wstring& text, bool strict) {
    return ConvertStringToDouble(NumberConverterToUtf8(text), strict);
}
float NumberConverter::ConvertUTF8WStringToSingle(const orvex_wstring& text, bool strict) {
    return ConvertStringToSingle(NumberConverterToUtf8(text), strict);
}

std::size_t NumberConverter::FormatDouble(double value, char* buffer, uint16_t precision) {
    const unsigned p = precision > kMaxPrecision ? kMaxPrecision : precision;
    const bool negative = value < 0;
    const double a = negative ? -value : value;
    // The negated comparison sends NaN to the exponent form too.
    if (!(a <= kPlainLimit) || a < kNegativePowersOfTen[p]) {
        // C's "%.0g" means one significant digit.
        return WriteExponentForm(value, buffer, std::chars_format::general, p == 0 ? 1 : int(p));
    }
    const unsigned integerDigits = a < 1 ? 0u : CountDigits(static_cast<uint32_t>(a));
    const unsigned decimals = p - (p < integerDigits ? p : integerDigits);
    return WritePlain(a, negative, decimals, FractionStyle::Trimmed, buffer);
}

std::size_t NumberConverter::FormatDoubleFixed(double value, char* buffer, int decimals) {
    const unsigned d = ClampDecimals(decimals);
    const bool negative = value < 0;
    const double a = negative ? -value : value;
    if (!(a <= kPlainLimit) || a < kNegativePowersOfTen[d]) {
        return WriteExponentForm(value, buffer, std::chars_format::scientific, 6);
    }
    return WritePlain(a, negative, d, FractionStyle::Fixed, buffer);
}

std::size_t NumberConverter::FormatDoubleTrimmed(double value, char* buffer, int decimals) {
    const unsigned d = ClampDecimals(decimals);
    const bool negative = value < 0;
    const double a = negative ? -value : value;
    if (!(a <= kPlainLimit) || a < kNegativePowersOfTen[d]) {
        return WriteExponentForm(value, buffer, std::chars_format::general, d == 0 ? 1 : int(d));
    }
    return WritePlain(a, negative, d, FractionStyle::Trimmed, buffer);
}

double NumberConverter::DecimalTextToDouble(const char* text, const char** end) {
    return ParseDecimal<double>(text, text + std::strlen(text), end);
}

}  // namespace Orvex::Support
