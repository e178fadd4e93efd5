// TDWIntervalArithmetic: the arithmetic on totals. Nothing here wraps: totals are 64-bit, products and
// carried fractions that may pass 64 bits are 128-bit, and every double is range-checked before it
// becomes an integer.
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

#include <cmath>

#include "Support/InvalidArgumentException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

using TDWIntervalArithmeticWide = unsigned __int128;

constexpr uint64_t kTDWIntervalArithmeticPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                          100000, 1000000, 10000000, 100000000, 1000000000};
static_assert(sizeof(kTDWIntervalArithmeticPowersOfTen) / sizeof(kTDWIntervalArithmeticPowersOfTen[0]) ==
              TDWIntervalArithmetic::kMaxFractionalPrecision + 1);

// Above any fraction a valid result can carry (10^9 units of 10^-9 per second over 10^14 seconds),
// and still exact as a 128-bit integer.
constexpr double kFractionCeiling = 0x1p100;

[[noreturn]] void ThrowOverflow(const char* in_operator) {
    throw SupportException(SupportError(SE_INTERVAL_ARITH_OVERFLOW), {orvex_wstring(in_operator)});
}

[[noreturn]] void ThrowInvalidArgument(const char* in_name, int64_t in_line) {
    throw InvalidArgumentException(
        SupportError(SE_INVALID_ARGUMENT_PARAM),
        {orvex_wstring(in_name), orvex_wstring("TypedDataWrapper\\TDWIntervalArithmetic"),
         NumberConverter::ConvertInt64ToWString(in_line)});
}

uint64_t UnitOf(const TDWIntervalShape& in_shape, int32_t in_precision) {
    return in_shape.hasFraction
               ? kTDWIntervalArithmeticPowersOfTen[TDWIntervalArithmetic::ClampPrecision(in_precision)]
               : 1;
}

// in_whole: the result's whole units so far; in_fraction: units of 1/in_unit still to be carried.
TDWIntervalAmount FinishWide(const TDWIntervalShape& in_shape, TDWIntervalArithmeticWide in_whole,
                             TDWIntervalArithmeticWide in_fraction, uint64_t in_unit, bool in_isNegative,
                             const char* in_operator) {
    const TDWIntervalArithmeticWide total = in_whole + in_fraction / in_unit;
    if (total > TDWIntervalArithmetic::MaxTotal(in_shape)) {
        ThrowOverflow(in_operator);
    }
    return TDWIntervalArithmetic::Finish(static_cast<uint64_t>(total),
                                         static_cast<uint64_t>(in_fraction % in_unit), in_isNegative);
}

// The whole part of a non-negative double t and the fraction share, both range-checked: t below
// 1 + MaxTotal and in_fractionUnits below kFractionCeiling, else an overflow.
TDWIntervalAmount FinishDouble(const TDWIntervalShape& in_shape, double in_total, double in_fractionUnits,
                               uint64_t in_unit, bool in_isNegative, const char* in_operator) {
    const double limit = static_cast<double>(TDWIntervalArithmetic::MaxTotal(in_shape)) + 1.0;
    if (!(in_total < limit) || !(in_fractionUnits < kFractionCeiling)) {
        ThrowOverflow(in_operator);
    }
    return FinishWide(in_shape, static_cast<uint64_t>(in_total),
                      static_cast<TDWIntervalArithmeticWide>(in_fractionUnits), in_unit, in_isNegative,
                      in_operator);
}

TDWExactNumericType ExactOf(const TDWIntervalShape& in_shape, const TDWIntervalAmount& in_value,
                            int32_t in_precision) {
    TDWExactNumericType exact(in_value.total);
    if (in_shape.hasFraction && in_value.fraction != 0) {
        TDWExactNumericType fraction;
        fraction.SetInteger(static_cast<int16_t>(-in_precision), in_value.fraction);
        exact = exact + fraction;
    }
    return exact;
}

// Whole units toward zero, and for types with Fraction the next p digits toward zero.
TDWIntervalAmount FinishExact(const TDWIntervalShape& in_shape, TDWExactNumericType in_result,
                              bool in_isNegative, int32_t in_precision, const char* in_operator) {
    if (in_result.GetSign() == 1) {
        in_isNegative = !in_isNegative;
        in_result.NegateUnchecked();
    }
    if (in_result >= TDWExactNumericType(TDWIntervalArithmetic::MaxTotal(in_shape) + 1)) {
        ThrowOverflow(in_operator);
    }
    const uint64_t total = in_result.GetUInt64();
    uint64_t fraction = 0;
    if (in_shape.hasFraction) {
        const TDWExactNumericType rest = in_result - TDWExactNumericType(total);
        fraction = (rest * TDWExactNumericType(kTDWIntervalArithmeticPowersOfTen[in_precision])).GetUInt32();
    }
    return TDWIntervalArithmetic::Finish(total, fraction, in_isNegative);
}

void CheckOperand(const TDWIntervalShape& in_shape, const TDWIntervalAmount& in_value) {
    if (in_shape.checksOperand && in_value.total > TDWIntervalArithmetic::MaxTotal(in_shape)) {
        ThrowOverflow("*");
    }
}

}  // namespace

uint64_t TDWIntervalArithmetic::FractionUnit(int32_t in_precision) {
    if (in_precision < 0 || in_precision > kMaxFractionalPrecision) {
        ThrowInvalidArgument("in_fractionalPrecision", __LINE__);
    }
    return kTDWIntervalArithmeticPowersOfTen[in_precision];
}

int32_t TDWIntervalArithmetic::ClampPrecision(int32_t in_precision) {
    return in_precision < 0
               ? 0
               : (in_precision > kMaxFractionalPrecision ? kMaxFractionalPrecision : in_precision);
}

TDWIntervalAmount TDWIntervalArithmetic::Multiply(const TDWIntervalShape& in_shape,
                                                  TDWIntervalAmount in_value, bool in_negative,
                                                  uint64_t in_magnitude, int32_t in_precision) {
    CheckOperand(in_shape, in_value);
    const bool negative = in_value.isNegative != in_negative;
    if (!in_shape.hasFraction) {
        uint64_t total;
        if (__builtin_mul_overflow(in_value.total, in_magnitude, &total) || total > MaxTotal(in_shape)) {
            ThrowOverflow("*");
        }
        return Finish(total, 0, negative);
    }
    // 128 bits hold both products whole: a fraction times a large factor may pass 64 bits and still
    // carry into a valid day-second value.
    return FinishWide(in_shape, static_cast<TDWIntervalArithmeticWide>(in_value.total) * in_magnitude,
                      static_cast<TDWIntervalArithmeticWide>(in_value.fraction) * in_magnitude,
                      UnitOf(in_shape, in_precision), negative, "*");
}

TDWIntervalAmount TDWIntervalArithmetic::Multiply(const TDWIntervalShape& in_shape,
                                                  TDWIntervalAmount in_value, double in_factor,
                                                  int32_t in_precision) {
    if (!std::isfinite(in_factor)) {
        ThrowInvalidArgument("in_factor", __LINE__);
    }
    CheckOperand(in_shape, in_value);
    const bool negative = in_value.isNegative != (in_factor < 0.0);
    const double magnitude = std::fabs(in_factor);
    const double total = static_cast<double>(in_value.total) * magnitude;
    if (!in_shape.hasFraction) {
        return FinishDouble(in_shape, total, 0.0, 1, negative, "*");
    }
    const uint64_t unit = UnitOf(in_shape, in_precision);
    const double limit = static_cast<double>(MaxTotal(in_shape)) + 1.0;
    if (!(total < limit)) {
        ThrowOverflow("*");
    }
    // The whole part of the seconds' product, and its fractional share in units added to the
    // fraction's own product before either is cut: cut apart, 0.5 unit from each would be lost.
    const double whole = std::trunc(total);
    const double share = (total - whole) * static_cast<double>(unit);
    const double fraction = std::trunc(static_cast<double>(in_value.fraction) * magnitude + share);
    return FinishDouble(in_shape, whole, fraction, unit, negative, "*");
}

TDWIntervalAmount TDWIntervalArithmetic::Multiply(const TDWIntervalShape& in_shape,
                                                  TDWIntervalAmount in_value,
                                                  const TDWExactNumericType& in_factor,
                                                  int32_t in_precision) {
    CheckOperand(in_shape, in_value);
    const int32_t precision = ClampPrecision(in_precision);
    return FinishExact(in_shape, ExactOf(in_shape, in_value, precision) * in_factor, in_value.isNegative,
                       precision, "*");
}

// A quotient is checked like a product: a divisor below 1 in magnitude makes it grow, and an operand
// already out of range divided by 1 stays out of range.
TDWIntervalAmount TDWIntervalArithmetic::Divide(const TDWIntervalShape& in_shape, TDWIntervalAmount in_value,
                                                bool in_negative, uint64_t in_magnitude,
                                                int32_t in_precision) {
    if (in_magnitude == 0) {
        ThrowInvalidArgument("in_divisor", __LINE__);
    }
    const uint64_t unit = UnitOf(in_shape, in_precision);
    CarryFraction(in_value, unit);
    const bool negative = in_value.isNegative != in_negative;
    if (!in_shape.hasFraction) {
        const uint64_t total = in_value.total / in_magnitude;
        if (total > MaxTotal(in_shape)) {
            ThrowOverflow("/");
        }
        return Finish(total, 0, negative);
    }
    // The remainder's share is below one unit because the fraction is: no carry can follow.
    const TDWIntervalArithmeticWide fraction =
        (static_cast<TDWIntervalArithmeticWide>(in_value.total % in_magnitude) * unit + in_value.fraction) /
        in_magnitude;
    return FinishWide(in_shape, in_value.total / in_magnitude, fraction, unit, negative, "/");
}

TDWIntervalAmount TDWIntervalArithmetic::Divide(const TDWIntervalShape& in_shape, TDWIntervalAmount in_value,
                                                double in_divisor, int32_t in_precision) {
    if (!std::isfinite(in_divisor) || in_divisor == 0.0) {
        ThrowInvalidArgument("in_divisor", __LINE__);
    }
    const uint64_t unit = UnitOf(in_shape, in_precision);
    CarryFraction(in_value, unit);
    const bool negative = in_value.isNegative != (in_divisor < 0.0);
    const double magnitude = std::fabs(in_divisor);
    const double quotient = static_cast<double>(in_value.total) / magnitude;
    const double limit = static_cast<double>(MaxTotal(in_shape)) + 1.0;
    if (!(quotient < limit)) {
        ThrowOverflow("/");
    }
    // Whole and fraction both come from this one quotient, as for a product: a remainder taken
    // apart (fmod) sees the divisor's binary error, so 1 s / 0.1 would come out as 10.999 s.
    const double whole = std::trunc(quotient);
    double fraction = 0.0;
    if (in_shape.hasFraction) {
        // Cut once, after the two shares are added: 1.2 s / 4.0 is 0.3 s, not 0.2 s.
        const double share = (quotient - whole) * static_cast<double>(unit);
        fraction = std::trunc(static_cast<double>(in_value.fraction) / magnitude + share);
    }
    return FinishDouble(in_shape, whole, fraction, unit, negative, "/");
}

TDWIntervalAmount TDWIntervalArithmetic::Divide(const TDWIntervalShape& in_shape, TDWIntervalAmount in_value,
                                                const TDWExactNumericType& in_divisor, int32_t in_precision) {
    if (in_divisor.IsValid() && in_divisor.GetSign() == 2) {
        ThrowInvalidArgument("in_divisor", __LINE__);
    }
    const int32_t precision = ClampPrecision(in_precision);
    CarryFraction(in_value, UnitOf(in_shape, precision));
    return FinishExact(in_shape, ExactOf(in_shape, in_value, precision) / in_divisor, in_value.isNegative,
                       precision, "/");
}

std::string TDWIntervalArithmetic::OutOfRangeText(const TDWIntervalShape& in_shape,
                                                  const TDWIntervalAmount& in_amount,
                                                  const std::string& in_tailText) {
    std::string text = in_amount.isNegative ? "-" : "";
    text += std::to_string(in_amount.total / in_shape.units[0]);
    text.append(in_tailText, 1, std::string::npos);
    return text;
}

void TDWIntervalArithmetic::ThrowOutOfRange(SupportErrorCode in_code, const std::string& in_text) {
    throw SupportException(SupportError(in_code), {orvex_wstring(in_text.c_str())});
}

}  // namespace Orvex::Support
