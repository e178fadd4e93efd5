// TDWDayMinuteInterval: its arithmetic, worked on a total of minutes.
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

namespace Orvex::Support {

template <>
struct TDWIntervalAccess<TDWDayMinuteInterval> {
    static constexpr TDWIntervalShape kShape = {
        3, {1440, 60, 1}, false, SE_INVALID_DAY_MINUTE_INTERVAL_VALUE, false};

    static void Load(const TDWDayMinuteInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Day;
        out_fields[1] = in_value.Hour;
        out_fields[2] = in_value.Minute;
    }

    static void Store(TDWDayMinuteInterval& out_value, const uint32_t* in_fields) {
        out_value.Day = in_fields[0];
        out_value.Hour = in_fields[1];
        out_value.Minute = in_fields[2];
    }
};

TDWDayMinuteInterval& TDWDayMinuteInterval::Negate() {
    return TDWIntervalArithmetic::Negate(*this);
}

TDWDayMinuteInterval& TDWDayMinuteInterval::operator+=(const TDWDayMinuteInterval& in_other) {
    *this = TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
    return *this;
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator+(const TDWDayMinuteInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator-(const TDWDayMinuteInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, true, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(int8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(uint8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(int16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(uint16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(int32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(uint32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(int64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(uint64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(float in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, double{in_factor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(double in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator*(const TDWExactNumericType& in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(int8_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(uint8_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(int16_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(uint16_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(int32_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(uint32_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(int64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(uint64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(float in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, double{in_divisor}, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(double in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator/(const TDWExactNumericType& in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

}  // namespace Orvex::Support
