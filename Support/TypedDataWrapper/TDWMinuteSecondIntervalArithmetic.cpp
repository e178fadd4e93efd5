// TDWMinuteSecondInterval: its arithmetic, worked on whole seconds and the fraction apart.
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

namespace Orvex::Support {

template <>
struct TDWIntervalAccess<TDWMinuteSecondInterval> {
    static constexpr TDWIntervalShape kShape = {
        2, {60, 1}, true, SE_INVALID_MINUTE_SECOND_INTERVAL_VALUE, false};

    static void Load(const TDWMinuteSecondInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Minute;
        out_fields[1] = in_value.Second;
        out_fields[2] = in_value.Fraction;
    }

    static void Store(TDWMinuteSecondInterval& out_value, const uint32_t* in_fields) {
        out_value.Minute = in_fields[0];
        out_value.Second = in_fields[1];
        out_value.Fraction = in_fields[2];
    }
};

TDWMinuteSecondInterval& TDWMinuteSecondInterval::Negate() {
    return TDWIntervalArithmetic::Negate(*this);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Add(const TDWMinuteSecondInterval& in_other,
                                                     int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, false, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Subtract(const TDWMinuteSecondInterval& in_other,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, true, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(int8_t in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(uint8_t in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(int16_t in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(uint16_t in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(int32_t in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(uint32_t in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(int64_t in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(uint64_t in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(float in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, double{in_factor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(double in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(const TDWExactNumericType& in_factor,
                                                          int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(int8_t in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(uint8_t in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(int16_t in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(uint16_t in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(int32_t in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(uint32_t in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(int64_t in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(uint64_t in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(float in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, double{in_divisor}, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(double in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(const TDWExactNumericType& in_divisor,
                                                        int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

}  // namespace Orvex::Support
