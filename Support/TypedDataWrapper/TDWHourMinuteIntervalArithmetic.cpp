// TDWHourMinuteInterval: its arithmetic, worked on a total of minutes.
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

namespace Orvex::Support {

template <>
struct TDWIntervalAccess<TDWHourMinuteInterval> {
    static constexpr TDWIntervalShape kShape = {
        2, {60, 1}, false, SE_INVALID_HOUR_MINUTE_INTERVAL_VALUE, false};

    static void Load(const TDWHourMinuteInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Hour;
        out_fields[1] = in_value.Minute;
    }

    static void Store(TDWHourMinuteInterval& out_value, const uint32_t* in_fields) {
        out_value.Hour = in_fields[0];
        out_value.Minute = in_fields[1];
    }
};

TDWHourMinuteInterval& TDWHourMinuteInterval::Negate() {
    return TDWIntervalArithmetic::Negate(*this);
}

TDWHourMinuteInterval& TDWHourMinuteInterval::operator+=(const TDWHourMinuteInterval& in_other) {
    *this = TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
    return *this;
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator+(const TDWHourMinuteInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator-(const TDWHourMinuteInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, true, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(int8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(uint8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(int16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(uint16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(int32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(uint32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(int64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(uint64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(float in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, double{in_factor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(double in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator*(const TDWExactNumericType& in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(int8_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(uint8_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(int16_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(uint16_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(int32_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(uint32_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(int64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(uint64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(float in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, double{in_divisor}, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(double in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator/(const TDWExactNumericType& in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

}  // namespace Orvex::Support
