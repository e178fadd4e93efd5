// TDWYearMonthInterval: its arithmetic, worked on a total of months.
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

namespace Orvex::Support {

template <>
struct TDWIntervalAccess<TDWYearMonthInterval> {
    static constexpr TDWIntervalShape kShape = {
        2, {12, 1}, false, SE_INVALID_YEAR_MONTH_INTERVAL_VALUE, false};

    static void Load(const TDWYearMonthInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Year;
        out_fields[1] = in_value.Month;
    }

    static void Store(TDWYearMonthInterval& out_value, const uint32_t* in_fields) {
        out_value.Year = in_fields[0];
        out_value.Month = in_fields[1];
    }
};

TDWYearMonthInterval& TDWYearMonthInterval::Negate() {
    return TDWIntervalArithmetic::Negate(*this);
}

TDWYearMonthInterval& TDWYearMonthInterval::operator+=(const TDWYearMonthInterval& in_other) {
    *this = TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
    return *this;
}

TDWYearMonthInterval TDWYearMonthInterval::operator+(const TDWYearMonthInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator-(const TDWYearMonthInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, true, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(int8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(uint8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(int16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(uint16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(int32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(uint32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(int64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(uint64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(float in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, double{in_factor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(double in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator*(const TDWExactNumericType& in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(int8_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(uint8_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(int16_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(uint16_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(int32_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, int64_t{in_divisor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(uint32_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, uint64_t{in_divisor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(int64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(uint64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(float in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, double{in_divisor}, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(double in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWYearMonthInterval TDWYearMonthInterval::operator/(const TDWExactNumericType& in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

}  // namespace Orvex::Support
