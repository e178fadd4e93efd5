// TDWSingleFieldInterval: its arithmetic, worked on its one field.
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"

namespace Orvex::Support {

template <>
struct TDWIntervalAccess<TDWSingleFieldInterval> {
    static constexpr TDWIntervalShape kShape = {1, {1}, false, SE_INVALID_SINGLE_FIELD_INTERVAL_VALUE, true};

    static void Load(const TDWSingleFieldInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Value;
    }

    static void Store(TDWSingleFieldInterval& out_value, const uint32_t* in_fields) {
        out_value.Value = in_fields[0];
    }
};

TDWSingleFieldInterval& TDWSingleFieldInterval::Negate() {
    return TDWIntervalArithmetic::Negate(*this);
}

TDWSingleFieldInterval& TDWSingleFieldInterval::operator+=(const TDWSingleFieldInterval& in_other) {
    *this = TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
    return *this;
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator+(const TDWSingleFieldInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, false, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator-(const TDWSingleFieldInterval& in_other) const {
    return TDWIntervalArithmetic::Sum(*this, in_other, true, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(int8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(uint8_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(int16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(uint16_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(int32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, int64_t{in_factor}, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(uint32_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, uint64_t{in_factor}, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(int64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(uint64_t in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(float in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, double{in_factor}, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(double in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator*(const TDWExactNumericType& in_factor) const {
    return TDWIntervalArithmetic::Multiply(*this, in_factor, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator/(int64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator/(uint64_t in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator/(double in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator/(const TDWExactNumericType& in_divisor) const {
    return TDWIntervalArithmetic::Divide(*this, in_divisor, 0);
}

}  // namespace Orvex::Support
