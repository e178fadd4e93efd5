// TDWDaySecondInterval: its arithmetic, worked on whole seconds and the fraction apart.
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

namespace Orvex::Support {

template <>
struct TDWIntervalAccess<TDWDaySecondInterval> {
    static constexpr TDWIntervalShape kShape = {
        4, {86400, 3600, 60, 1}, true, SE_INVALID_DAY_SECOND_INTERVAL_VALUE, false};

    static void Load(const TDWDaySecondInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Day;
        out_fields[1] = in_value.Hour;
        out_fields[2] = in_value.Minute;
        out_fields[3] = in_value.Second;
        out_fields[4] = in_value.Fraction;
    }

    static void Store(TDWDaySecondInterval& out_value, const uint32_t* in_fields) {
        out_value.Day = in_fields[0];
        out_value.Hour = in_fields[1];
        out_value.Minute = in_fields[2];
        out_value.Second = in_fields[3];
        out_value.Fraction = in_fields[4];
    }
};

TDWDaySecondInterval& TDWDaySecondInterval::Negate() {
    return TDWIntervalArithmetic::Negate(*this);
}

TDWDaySecondInterval TDWDaySecondInterval::Add(const TDWDaySecondInterval& in_other,
                                               int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, false, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Subtract(const TDWDaySecondInterval& in_other,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, true, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(int8_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(uint8_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(int16_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(uint16_t in_factor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(int32_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(uint32_t in_factor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(int64_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(uint64_t in_factor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(float in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, double{in_factor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(double in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Multiply(const TDWExactNumericType& in_factor,
                                                    int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(int8_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(uint8_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(int16_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(uint16_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(int32_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(uint32_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(int64_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(uint64_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(float in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, double{in_divisor}, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(double in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

TDWDaySecondInterval TDWDaySecondInterval::Divide(const TDWExactNumericType& in_divisor,
                                                  int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, in_fractionalPrecision);
}

}  // namespace Orvex::Support
