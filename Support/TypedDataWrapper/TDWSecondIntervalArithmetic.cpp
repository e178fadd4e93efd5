// TDWSecondInterval: its arithmetic, worked on whole seconds and the fraction apart.
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

namespace Orvex::Support {

template <>
struct TDWIntervalAccess<TDWSecondInterval> {
    static constexpr TDWIntervalShape kShape = {1, {1}, true, SE_INVALID_SECOND_INTERVAL_VALUE, false};

    static void Load(const TDWSecondInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Second;
        out_fields[1] = in_value.Fraction;
    }

    static void Store(TDWSecondInterval& out_value, const uint32_t* in_fields) {
        out_value.Second = in_fields[0];
        out_value.Fraction = in_fields[1];
    }
};

TDWSecondInterval& TDWSecondInterval::Negate() {
    return TDWIntervalArithmetic::Negate(*this);
}

TDWSecondInterval TDWSecondInterval::Add(const TDWSecondInterval& in_other,
                                         int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, false, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Subtract(const TDWSecondInterval& in_other,
                                              int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, true, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(int8_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(uint8_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(int16_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(uint16_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(int32_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(uint32_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(int64_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(uint64_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(float in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, double{in_factor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(double in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Multiply(const TDWExactNumericType& in_factor,
                                              int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(int8_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(uint8_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(int16_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(uint16_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(int32_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(uint32_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(int64_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(uint64_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(float in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, double{in_divisor}, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(double in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWSecondInterval TDWSecondInterval::Divide(const TDWExactNumericType& in_divisor,
                                            int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

}  // namespace Orvex::Support
