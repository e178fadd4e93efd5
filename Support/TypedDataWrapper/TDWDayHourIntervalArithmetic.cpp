// TDWDayHourInterval: its arithmetic, worked on a total of hours.
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

namespace Orvex::Support {

template <>
struct TDWIntervalAccess<TDWDayHourInterval> {
    static constexpr TDWIntervalShape kShape = {2, {24, 1}, false, SE_INVALID_DAY_HOUR_INTERVAL_VALUE, false};

    static void Load(const TDWDayHourInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Day;
        out_fields[1] = in_value.Hour;
    }

    static void Store(TDWDayHourInterval& out_value, const uint32_t* in_fields) {
        out_value.Day = in_fields[0];
        out_value.Hour = in_fields[1];
    }
};

TDWDayHourInterval& TDWDayHourInterval::Negate() {
    return TDWIntervalArithmetic::Negate(*this);
}

TDWDayHourInterval& TDWDayHourInterval::operator+=(const TDWDayHourInterval& in_other) {
    *this = TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
    return *this;
}

TDWDayHourInterval TDWDayHourInterval::operator+(const TDWDayHourInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator-(const TDWDayHourInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, true, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(int8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(uint8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(int16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(uint16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(int32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(uint32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(int64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(uint64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(float in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, double{in_factor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(double in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator*(const TDWExactNumericType& in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(int8_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(uint8_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(int16_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(uint16_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(int32_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(uint32_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(int64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(uint64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(float in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, double{in_divisor}, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(double in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWDayHourInterval TDWDayHourInterval::operator/(const TDWExactNumericType& in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

}  // namespace Orvex::Support
