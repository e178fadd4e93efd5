#include "SQLEngine/ETree/Value/ETNumericFns.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "Support/CriticalSectionLock.h"

namespace Orvex::SQLEngine {

namespace ETNumeric {

namespace {

thread_local uint32_t t_randState = 1;

int16_t ClampPlaces(int32_t places) {
    return static_cast<int16_t>(std::clamp<int32_t>(places, -TDWExactNumericType::MAX_ARITH_EXPONENT,
                                                    TDWExactNumericType::MAX_ARITH_EXPONENT));
}

// 10^|places| by binary exponentiation, so that the same powers come out on every platform.
double PowerOfTen(int32_t places) {
    uint32_t magnitude = places < 0 ? 0U - static_cast<uint32_t>(places) : static_cast<uint32_t>(places);
    double result = 1.0;
    double power = 10.0;
    while (magnitude != 0) {
        if ((magnitude & 1U) != 0) {
            result *= power;
        }
        power *= power;
        magnitude >>= 1;
    }
    return result;
}

// From 2^52 on a double holds no fraction.
constexpr double kNoFraction = 4503599627370496.0;

// The shortest decimal text that reads back as x: its digits, without point or sign, and the power of
// ten of the first.
struct ShortestDecimal {
    char digits[std::numeric_limits<double>::max_digits10 + 1];
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

template <class T>
ShortestDecimal ShortestDecimalOf(T x) {
    char text[48];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    ShortestDecimal decimal;
    const char* cursor = text;
    decimal.negative = *cursor == '-';
    cursor += decimal.negative ? 1 : 0;
    for (; cursor != written.ptr && *cursor != 'e'; ++cursor) {
        if (*cursor != '.') {
            decimal.digits[decimal.count++] = *cursor;
        }
    }
    // from_chars reads no plus sign.
    cursor += cursor[1] == '+' ? 2 : 1;
    std::from_chars(cursor, written.ptr, decimal.exponent);
    return decimal;
}

}  // namespace

template <class T>
T FloatingRound(T x, int32_t places) {
    // A zero result is +0 whatever the sign it came from, as the exact road gives it, having no -0.
    if (!std::isfinite(x) || x == 0) {
        return std::isfinite(x) ? T(0) : x;
    }
    const ShortestDecimal decimal = ShortestDecimalOf(x);
    const int64_t kept = int64_t{decimal.exponent} + places + 1;
    if (kept >= decimal.count) {
        return x;
    }
    // Below half of 10^-places.
    if (kept < 0 || (kept == 0 && decimal.digits[0] < '5')) {
        return T(0);
    }
    // The rounded value as whole units of 10^-places: the kept digits, one more when the first dropped
    // digit is 5 or more, carried through nines ("999" becomes "1000").
    char text[48];
    char* const start = text + (decimal.negative ? 1 : 0);
    text[0] = '-';
    char* end = std::copy(decimal.digits, decimal.digits + kept, start);
    if (decimal.digits[kept] >= '5') {
        char* digit = end;
        while (digit != start && *(digit - 1) == '9') {
            *--digit = '0';
        }
        if (digit == start) {
            std::copy_backward(start, end, end + 1);
            *start = '1';
            ++end;
        } else {
            ++*(digit - 1);
        }
    }
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, -int64_t{places}).ptr;
    T result{};
    if (std::from_chars(text, end, result).ec == std::errc::result_out_of_range) {
        // Finer places only come near zero; coarser ones can carry past the largest value.
        if (places > 0) {
            return T(0);
        }
        ThrowRange(u"ROUND");
    }
    return result;
}

template float FloatingRound<float>(float x, int32_t places);
template double FloatingRound<double>(double x, int32_t places);

void ThrowRange(const char16_t* function) {
    ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, function);
}

TDWExactNumericType ExactCeiling(const TDWExactNumericType& x) {
    if (x.Exponent == 0) {
        return x;
    }
    TDWExactNumericType result(x);
    if (x.HasFraction() && x.GetSign() != 1) {
        result += 1;
    }
    result.SetScale(0);
    return result;
}

TDWExactNumericType ExactFloor(const TDWExactNumericType& x) {
    if (x.Exponent == 0) {
        return x;
    }
    TDWExactNumericType result(x);
    if (x.HasFraction() && x.GetSign() == 1) {
        result += -1;
    }
    result.SetScale(0);
    return result;
}

TDWExactNumericType ExactRound(const TDWExactNumericType& x, int32_t places) {
    TDWExactNumericType result(x);
    result.Round(ClampPlaces(places));
    // Rounded to tens or coarser the value stands at a positive exponent, whose zeros count as digits:
    // 0 at 10^2 would be written "000". Whole numbers are written at exponent 0, as TRUNCATE leaves them.
    if (places < 0) {
        result.TruncateToScale(0);
    }
    return result;
}

TDWExactNumericType ExactTruncate(const TDWExactNumericType& x, int32_t places) {
    TDWExactNumericType result(x);
    if (places < -static_cast<int32_t>(x.Exponent)) {
        // Also on a whole number: 1299 to -2 places is 1200, written at exponent 0 as any whole number.
        result.TruncateToScale(ClampPlaces(places));
        if (places < 0) {
            result.TruncateToScale(0);
        }
    }
    return result;
}

TDWExactNumericType ExactMod(const TDWExactNumericType& a, const TDWExactNumericType& b) {
    return a % b;
}

double DoubleTruncate(double x, int32_t places) {
    const double g = PowerOfTen(places);
    const double h = x * (places >= 0 ? g : 1 / g);
    // x has no digit at 10^-places to cut: places far finer than its last digit, or x not finite.
    // Scaling it up would only overflow, and scaling back give infinity or NaN.
    if (!std::isfinite(h) || std::fabs(h) >= kNoFraction) {
        return x;
    }
    const double r = h < 0 ? std::ceil(h) : std::floor(h);
    if (places > 0) {
        return r * (1 / g);
    }
    // Zero also where 10^-places overflows (places coarser than any double), not zero times infinity.
    return r == 0 ? r : r * g;
}

bool IntegerRound(__int128 x, int32_t places, bool truncate, __int128 minimum, __int128 maximum,
                  __int128& out) {
    if (places >= 0) {
        out = x;
        return true;
    }
    const int64_t digits = -static_cast<int64_t>(places);
    // Every 64-bit value lies within half of 10^20 of zero, so it rounds and truncates to 0.
    if (digits >= 20) {
        out = 0;
        return true;
    }
    __int128 g = 1;
    for (int64_t i = 0; i < digits; ++i) {
        g *= 10;
    }
    __int128 quotient;
    if (truncate) {
        quotient = x / g;
    } else {
        // Half of g further from zero, then cut toward zero: halves go away from zero.
        const __int128 half = g / 2;
        quotient = (x < 0 ? x - half : x + half) / g;
    }
    out = quotient * g;
    return out >= minimum && out <= maximum;
}

double Power(double base, double exponent) {
    // A whole exponent multiplies by squaring, so that an integer power repeats to the last bit on
    // every platform; any other takes the library's power.
    if (std::trunc(exponent) != exponent || std::fabs(exponent) > std::numeric_limits<int32_t>::max()) {
        return std::pow(base, exponent);
    }
    const auto whole = static_cast<int64_t>(exponent);
    uint64_t magnitude = whole < 0 ? 0U - static_cast<uint64_t>(whole) : static_cast<uint64_t>(whole);
    double result = 1.0;
    double power = base;
    while (magnitude != 0) {
        if ((magnitude & 1U) != 0) {
            result *= power;
        }
        power *= power;
        magnitude >>= 1;
    }
    return whole < 0 ? 1 / result : result;
}

double CheckFinite(double result, double x, const char16_t* function) {
    if (std::isinf(result) && std::isfinite(x)) {
        ThrowRange(function);
    }
    return result;
}

void SeedRand(uint32_t seed) {
    t_randState = seed;
}

int32_t DrawRand() {
    t_randState = t_randState * 214013U + 2531011U;
    return static_cast<int32_t>((t_randState >> 16) & 0x7FFFU);
}

}  // namespace ETNumeric

Support::orvex_wstring ETPowerFn::GetLogString() const {
    return Support::orvex_wstring(u"ETPowerFn");
}

bool ETPowerFn::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments()) {
        return WriteNull(request);
    }
    const double base = Value<0>();
    const double exponent = Value<1>();
    AEScalarFnMetadataFactory::CheckPowerDomain(base, exponent);
    const double result = ETNumeric::Power(base, exponent);
    WriteFixed(request, result);
    if (std::isinf(result) && std::isfinite(base) && std::isfinite(exponent)) {
        ETNumeric::ThrowRange(u"POWER");
    }
    return false;
}

Support::orvex_wstring ETPiFn::GetLogString() const {
    return Support::orvex_wstring(u"ETPiFn");
}

bool ETPiFn::RetrieveData(ETDataRequest& request) {
    return WriteFixed(request, 3.141592653589793);
}

Support::orvex_wstring ETRand0Fn::GetLogString() const {
    return Support::orvex_wstring(u"ETRand0Fn");
}

void ETRand0Fn::Open() {
    m_value = ETNumeric::DrawRand() / 32767.0;
}

bool ETRand0Fn::RetrieveData(ETDataRequest& request) {
    return WriteFixed(request, m_value);
}

Support::orvex_wstring ETRand1Fn::GetLogString() const {
    return Support::orvex_wstring(u"ETRand1Fn");
}

bool ETRand1Fn::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments()) {
        return WriteNull(request);
    }
    double value;
    {
        Support::CriticalSectionLock lock(m_lock);
        ETNumeric::SeedRand(static_cast<uint32_t>(Value<0>()));
        value = ETNumeric::DrawRand() / 32767.0;
    }
    return WriteFixed(request, value);
}

}  // namespace Orvex::SQLEngine
