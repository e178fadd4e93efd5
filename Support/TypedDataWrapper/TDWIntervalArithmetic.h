// TDWIntervalArithmetic: negation, sums, products and quotients of the interval value types, worked on
// a value's total of its smallest unit and split back into fields.
#pragma once

#include <cstdint>
#include <string>

#include "Support/SupportError.h"

namespace Orvex::Support {

class TDWExactNumericType;

// The whole fields of one interval type, leading field first. Fraction, where the type has one, comes
// after them and is not counted in fieldCount.
struct TDWIntervalShape {
    uint8_t fieldCount;
    // How many of the smallest unit one of each field holds: {12, 1} for years and months.
    uint64_t units[4];
    bool hasFraction;
    // The type's own key: a sum or difference out of range reports it with the result's text.
    SupportErrorCode errorCode;
    // A product of an operand that is itself out of range overflows even when the factor is 0.
    bool checksOperand;
};

// The magnitude of a value as the arithmetic sees it.
struct TDWIntervalAmount {
    // The count of the smallest whole unit: months, hours, minutes, seconds or the single field.
    uint64_t total;
    // Units of 10^-p; every result keeps it below 10^p.
    uint64_t fraction;
    bool isNegative;
};

// What the arithmetic needs of an interval type T, specialised for the nine in TDWIntervalAccess.h:
//   static constexpr TDWIntervalShape kShape;
//   static void Load(const T&, uint32_t* out_fields);   whole fields in order, then Fraction
//   static void Store(T&, const uint32_t* in_fields);   the same order; the sign is not touched
template <class T>
struct TDWIntervalAccess;

class TDWIntervalArithmetic {
public:
    static constexpr uint64_t kMaxLeadingField = 999999999;
    static constexpr int32_t kMaxFractionalPrecision = 9;

    TDWIntervalArithmetic() = delete;

    // The largest total whose leading field is still valid.
    static uint64_t MaxTotal(const TDWIntervalShape& in_shape) {
        return (kMaxLeadingField + 1) * in_shape.units[0] - 1;
    }

    // Totals are formed in 64 bits, so even fields far out of range (the invalid marker) add up
    // exactly. Inline, like ToFields and Add, so that a type's constant units become constant divisors.
    static TDWIntervalAmount ToAmount(const TDWIntervalShape& in_shape, const uint32_t* in_fields,
                                      bool in_isNegative) {
        TDWIntervalAmount amount = {0, 0, in_isNegative};
        for (uint8_t i = 0; i < in_shape.fieldCount; ++i) {
            amount.total += in_fields[i] * in_shape.units[i];
        }
        if (in_shape.hasFraction) {
            amount.fraction = in_fields[in_shape.fieldCount];
        }
        return amount;
    }

    // The total must not pass MaxTotal, so that every field fits 32 bits.
    static void ToFields(const TDWIntervalShape& in_shape, const TDWIntervalAmount& in_amount,
                         uint32_t* out_fields) {
        uint64_t rest = in_amount.total;
        for (uint8_t i = 0; i < in_shape.fieldCount; ++i) {
            out_fields[i] = static_cast<uint32_t>(rest / in_shape.units[i]);
            rest %= in_shape.units[i];
        }
        if (in_shape.hasFraction) {
            out_fields[in_shape.fieldCount] = static_cast<uint32_t>(in_amount.fraction);
        }
    }

    // A zero is positive whatever sign the computation left.
    static TDWIntervalAmount Finish(uint64_t in_total, uint64_t in_fraction, bool in_isNegative) {
        return {in_total, in_fraction, in_isNegative && (in_total != 0 || in_fraction != 0)};
    }

    // A fraction of a whole unit or more (a value stored at a finer precision) becomes whole units, so
    // that the operations can rely on fraction < unit.
    static void CarryFraction(TDWIntervalAmount& io_value, uint64_t in_unit) {
        if (io_value.fraction >= in_unit) {
            io_value.total += io_value.fraction / in_unit;
            io_value.fraction %= in_unit;
        }
    }

    // 10^in_precision; a precision outside 0..9 throws InvalidArgumentException.
    static uint64_t FractionUnit(int32_t in_precision);
    // Multiply and Divide take any precision: below 0 counts as 0, above 9 as 9.
    static int32_t ClampPrecision(int32_t in_precision);

    // Exact and unchecked: the caller reports a result out of range with its text. A zero is positive.
    static TDWIntervalAmount Add(TDWIntervalAmount in_left, TDWIntervalAmount in_right, uint64_t in_unit) {
        CarryFraction(in_left, in_unit);
        CarryFraction(in_right, in_unit);
        if (in_left.isNegative == in_right.isNegative) {
            uint64_t fraction = in_left.fraction + in_right.fraction;
            uint64_t total = in_left.total + in_right.total;
            if (fraction >= in_unit) {
                fraction -= in_unit;
                ++total;
            }
            return Finish(total, fraction, in_left.isNegative);
        }
        // Opposite signs: the larger magnitude keeps its sign and loses the smaller, borrowing a unit
        // when its fraction is the smaller one.
        const bool leftLarger = in_left.total != in_right.total ? in_left.total > in_right.total
                                                                : in_left.fraction >= in_right.fraction;
        const TDWIntervalAmount& large = leftLarger ? in_left : in_right;
        const TDWIntervalAmount& small = leftLarger ? in_right : in_left;
        uint64_t total = large.total - small.total;
        uint64_t fraction;
        if (large.fraction >= small.fraction) {
            fraction = large.fraction - small.fraction;
        } else {
            fraction = large.fraction + in_unit - small.fraction;
            --total;
        }
        return Finish(total, fraction, large.isNegative);
    }

    // The products and quotients check their result: a leading field beyond the limit throws
    // SupportException "IntervalArithOverflow" with "*" or "/". A zero divisor and a factor or divisor
    // that is NaN or infinite throw InvalidArgumentException. A zero result is positive.
    // in_negative and in_magnitude: the sign and magnitude of an integer operand.
    static TDWIntervalAmount Multiply(const TDWIntervalShape& in_shape, TDWIntervalAmount in_value,
                                      bool in_negative, uint64_t in_magnitude, int32_t in_precision);
    static TDWIntervalAmount Multiply(const TDWIntervalShape& in_shape, TDWIntervalAmount in_value,
                                      double in_factor, int32_t in_precision);
    static TDWIntervalAmount Multiply(const TDWIntervalShape& in_shape, TDWIntervalAmount in_value,
                                      const TDWExactNumericType& in_factor, int32_t in_precision);
    static TDWIntervalAmount Divide(const TDWIntervalShape& in_shape, TDWIntervalAmount in_value,
                                    bool in_negative, uint64_t in_magnitude, int32_t in_precision);
    static TDWIntervalAmount Divide(const TDWIntervalShape& in_shape, TDWIntervalAmount in_value,
                                    double in_divisor, int32_t in_precision);
    static TDWIntervalAmount Divide(const TDWIntervalShape& in_shape, TDWIntervalAmount in_value,
                                    const TDWExactNumericType& in_divisor, int32_t in_precision);

    // The operations of the value types themselves, for any T with a TDWIntervalAccess<T>.
    template <class T>
    static T& Negate(T& io_value);
    // Throws the type's key with the result's text when the result is out of range.
    template <class T>
    static T Sum(const T& in_left, const T& in_right, bool in_subtract, int32_t in_precision);
    // N: int64_t, uint64_t, double or TDWExactNumericType; narrower numbers are widened by the caller.
    template <class T, class N>
    static T Multiply(const T& in_value, const N& in_factor, int32_t in_precision);
    template <class T, class N>
    static T Divide(const T& in_value, const N& in_divisor, int32_t in_precision);

private:
    template <class T>
    static TDWIntervalAmount AmountOf(const T& in_value);
    template <class T>
    static T Build(const TDWIntervalAmount& in_amount);

    static TDWIntervalAmount Multiply(const TDWIntervalShape& in_shape, const TDWIntervalAmount& in_value,
                                      int64_t in_factor, int32_t in_precision) {
        return Multiply(in_shape, in_value, in_factor < 0, Magnitude(in_factor), in_precision);
    }
    static TDWIntervalAmount Multiply(const TDWIntervalShape& in_shape, const TDWIntervalAmount& in_value,
                                      uint64_t in_factor, int32_t in_precision) {
        return Multiply(in_shape, in_value, false, in_factor, in_precision);
    }
    static TDWIntervalAmount Divide(const TDWIntervalShape& in_shape, const TDWIntervalAmount& in_value,
                                    int64_t in_divisor, int32_t in_precision) {
        return Divide(in_shape, in_value, in_divisor < 0, Magnitude(in_divisor), in_precision);
    }
    static TDWIntervalAmount Divide(const TDWIntervalShape& in_shape, const TDWIntervalAmount& in_value,
                                    uint64_t in_divisor, int32_t in_precision) {
        return Divide(in_shape, in_value, false, in_divisor, in_precision);
    }

    // Also right for INT64_MIN, whose magnitude has no signed form.
    static uint64_t Magnitude(int64_t in_value) {
        return in_value < 0 ? 0 - static_cast<uint64_t>(in_value) : static_cast<uint64_t>(in_value);
    }

    // The text of a result whose leading field may not fit 32 bits: its sign and leading field, then
    // in_tailText, the text of the same value with a leading field of 0, without that 0.
    static std::string OutOfRangeText(const TDWIntervalShape& in_shape, const TDWIntervalAmount& in_amount,
                                      const std::string& in_tailText);
    [[noreturn]] static void ThrowOutOfRange(SupportErrorCode in_code, const std::string& in_text);
};

template <class T>
TDWIntervalAmount TDWIntervalArithmetic::AmountOf(const T& in_value) {
    uint32_t fields[5] = {};
    TDWIntervalAccess<T>::Load(in_value, fields);
    return ToAmount(TDWIntervalAccess<T>::kShape, fields, in_value.IsNegative);
}

template <class T>
T TDWIntervalArithmetic::Build(const TDWIntervalAmount& in_amount) {
    const TDWIntervalShape& shape = TDWIntervalAccess<T>::kShape;
    uint32_t fields[5] = {};
    if (in_amount.total > MaxTotal(shape)) {
        TDWIntervalAmount tail = in_amount;
        tail.total %= shape.units[0];
        tail.isNegative = false;
        ToFields(shape, tail, fields);
        T tailValue;
        TDWIntervalAccess<T>::Store(tailValue, fields);
        ThrowOutOfRange(shape.errorCode, OutOfRangeText(shape, in_amount, tailValue.ToString()));
    }
    ToFields(shape, in_amount, fields);
    T result;
    TDWIntervalAccess<T>::Store(result, fields);
    result.IsNegative = in_amount.isNegative;
    return result;
}

template <class T>
T& TDWIntervalArithmetic::Negate(T& io_value) {
    const TDWIntervalAmount amount = AmountOf(io_value);
    io_value.IsNegative = (amount.total != 0 || amount.fraction != 0) && !io_value.IsNegative;
    return io_value;
}

template <class T>
T TDWIntervalArithmetic::Sum(const T& in_left, const T& in_right, bool in_subtract, int32_t in_precision) {
    const uint64_t unit = TDWIntervalAccess<T>::kShape.hasFraction ? FractionUnit(in_precision) : 1;
    TDWIntervalAmount right = AmountOf(in_right);
    right.isNegative = right.isNegative != in_subtract;
    return Build<T>(Add(AmountOf(in_left), right, unit));
}

template <class T, class N>
T TDWIntervalArithmetic::Multiply(const T& in_value, const N& in_factor, int32_t in_precision) {
    return Build<T>(Multiply(TDWIntervalAccess<T>::kShape, AmountOf(in_value), in_factor, in_precision));
}

template <class T, class N>
T TDWIntervalArithmetic::Divide(const T& in_value, const N& in_divisor, int32_t in_precision) {
    return Build<T>(Divide(TDWIntervalAccess<T>::kShape, AmountOf(in_value), in_divisor, in_precision));
}

}  // namespace Orvex::Support
