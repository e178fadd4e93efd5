// TDWHourSecondInterval: its arithmetic, worked on whole seconds and the fraction apart.
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

namespace Orvex::Support {

template <>
struct TDWIntervalAccess<TDWHourSecondInterval> {
    static constexpr TDWIntervalShape kShape = {
        3, {3600, 60, 1}, true, SE_INVALID_HOUR_SECOND_INTERVAL_VALUE, false};

    static void Load(const TDWHourSecondInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Hour;
        out_fields[1] = in_value.Minute;
        out_fields[2] = in_value.Second;
        out_fields[3] = in_value.Fraction;
    }

    static void Store(TDWHourSecondInterval& out_value, const uint32_t* in_fields) {
        out_value.Hour = in_fields[0];
        out_value.Minute = in_fields[1];
        out_value.Second = in_fields[2];
        out_value.Fraction = in_fields[3];
    }
};

TDWHourSecondInterval& TDWHourSecondInterval::Negate() {
    return TDWIntervalArithmetic::Negate(*this);
}

TDWHourSecondInterval TDWHourSecondInterval::Add(const TDWHourSecondInterval& in_other,
                                                 int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, false, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Subtract(const TDWHourSecondInterval& in_other,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, true, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(int8_t in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(uint8_t in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(int16_t in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(uint16_t in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(int32_t in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(uint32_t in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(int64_t in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(uint64_t in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(float in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, double{in_factor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(double in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Multiply(const TDWExactNumericType& in_factor,
                                                      int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(int8_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(uint8_t in_divisor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(int16_t in_divisor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(uint16_t in_divisor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(int32_t in_divisor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(uint32_t in_divisor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(int64_t in_divisor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(uint64_t in_divisor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(float in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, double{in_divisor}, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(double in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWHourSecondInterval TDWHourSecondInterval::Divide(const TDWExactNumericType& in_divisor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

}  // namespace Orvex::Support
