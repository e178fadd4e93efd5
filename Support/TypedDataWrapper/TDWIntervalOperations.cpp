// TDWIntervalOperations: the shared operations over each type's fields, loaded into an array in field
// order so that TDWIntervalCodec and TDWIntervalArithmetic serve all nine types.
#include "Support/TypedDataWrapper/TDWIntervalOperations.h"

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalAccess.h"

namespace Orvex::Support {
namespace {

// What Parse checks on types without Fraction.
constexpr int64_t kDefaultLeadingPrecision = 9;

// A row of the table lists as many fields as its layout counts, no more than the field buffers below
// hold, and its shape the same fields less Fraction.
template <class T>
constexpr bool IsConsistent() {
    using Access = TDWIntervalAccess<T>;
    return Access::kCount == Access::kLayout.fieldCount && Access::kCount <= TDWIntervalCodec::kMaxFields &&
           Access::kShape.hasFraction == Access::kLayout.hasFraction &&
           Access::kShape.fieldCount + (Access::kShape.hasFraction ? 1 : 0) == Access::kCount;
}

}  // namespace

template <class Derived>
bool TDWIntervalOperations<Derived>::IsValid() const {
    uint32_t fields[TDWIntervalCodec::kMaxFields];
    TDWIntervalAccess<Derived>::Load(Self(), fields);
    return TDWIntervalCodec::IsWithinLimits(TDWIntervalAccess<Derived>::kLayout, fields);
}

template <class Derived>
void TDWIntervalOperations<Derived>::SetInvalid() {
    const uint32_t fields[TDWIntervalCodec::kMaxFields] = {
        TDWIntervalCodec::kInvalidField, TDWIntervalCodec::kInvalidField, TDWIntervalCodec::kInvalidField,
        TDWIntervalCodec::kInvalidField, TDWIntervalCodec::kInvalidField};
    TDWIntervalAccess<Derived>::Store(Self(), fields);
}

template <class Derived>
std::string TDWIntervalOperations<Derived>::ToString() const {
    uint32_t fields[TDWIntervalCodec::kMaxFields];
    TDWIntervalAccess<Derived>::Load(Self(), fields);
    return TDWIntervalCodec::ToString(TDWIntervalAccess<Derived>::kLayout, fields, Self().IsNegative,
                                      TDWIntervalCodec::kNoPrecision);
}

template <class Derived>
void TDWIntervalOperations<Derived>::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    const int64_t leadingPrecision = TDWIntervalAccess<Derived>::kLayout.hasFraction
                                         ? TDWIntervalCodec::kNoPrecision
                                         : kDefaultLeadingPrecision;
    ParseText(in_text, in_length, leadingPrecision, TDWIntervalCodec::kNoPrecision, in_throwOnError);
}

template <class Derived>
void TDWIntervalOperations<Derived>::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

template <class Derived>
void TDWIntervalOperations<Derived>::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

template <class Derived>
void TDWIntervalOperations<Derived>::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

template <class Derived>
bool TDWIntervalOperations<Derived>::operator==(const Derived& in_other) const {
    return CompareTo(in_other) == 0;
}

template <class Derived>
bool TDWIntervalOperations<Derived>::operator!=(const Derived& in_other) const {
    return CompareTo(in_other) != 0;
}

template <class Derived>
bool TDWIntervalOperations<Derived>::operator<(const Derived& in_other) const {
    return CompareTo(in_other) < 0;
}

template <class Derived>
bool TDWIntervalOperations<Derived>::operator<=(const Derived& in_other) const {
    return CompareTo(in_other) <= 0;
}

template <class Derived>
bool TDWIntervalOperations<Derived>::operator>(const Derived& in_other) const {
    return CompareTo(in_other) > 0;
}

template <class Derived>
bool TDWIntervalOperations<Derived>::operator>=(const Derived& in_other) const {
    return CompareTo(in_other) >= 0;
}

template <class Derived>
Derived& TDWIntervalOperations<Derived>::Negate() {
    return TDWIntervalArithmetic::Negate(Self());
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Add(const Derived& in_other, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(Self(), in_other, false, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Subtract(const Derived& in_other,
                                                 int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Sum(Self(), in_other, true, in_fractionalPrecision);
}

// Narrower numbers are widened to the engine's four kinds: 64-bit signed or unsigned, double or exact.
template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(int8_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), int64_t{in_factor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(uint8_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), uint64_t{in_factor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(int16_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), int64_t{in_factor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(uint16_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), uint64_t{in_factor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(int32_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), int64_t{in_factor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(uint32_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), uint64_t{in_factor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(int64_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), in_factor, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(uint64_t in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), in_factor, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(float in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), double{in_factor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(double in_factor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), in_factor, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Multiply(const TDWExactNumericType& in_factor,
                                                 int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Multiply(Self(), in_factor, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(int8_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), int64_t{in_divisor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(uint8_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), uint64_t{in_divisor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(int16_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), int64_t{in_divisor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(uint16_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), uint64_t{in_divisor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(int32_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), int64_t{in_divisor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(uint32_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), uint64_t{in_divisor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(int64_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), in_divisor, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(uint64_t in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), in_divisor, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(float in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), double{in_divisor}, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(double in_divisor, int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), in_divisor, in_fractionalPrecision);
}

template <class Derived>
Derived TDWIntervalOperations<Derived>::Divide(const TDWExactNumericType& in_divisor,
                                               int32_t in_fractionalPrecision) const {
    return TDWIntervalArithmetic::Divide(Self(), in_divisor, in_fractionalPrecision);
}

template <class Derived>
void TDWIntervalOperations<Derived>::CheckNewValue() {
    uint32_t fields[TDWIntervalCodec::kMaxFields];
    TDWIntervalAccess<Derived>::Load(Self(), fields);
    TDWIntervalCodec::CheckFields(TDWIntervalAccess<Derived>::kLayout, fields, Self().IsNegative);
    if (TDWIntervalCodec::IsZero(TDWIntervalAccess<Derived>::kLayout, fields)) {
        Self().IsNegative = false;
    }
}

template <class Derived>
bool TDWIntervalOperations<Derived>::IsValidLooseFields(const uint32_t* in_fields) {
    const TDWIntervalLayout& layout = TDWIntervalAccess<Derived>::kLayout;
    return TDWIntervalCodec::IsWithinLimits(layout, in_fields) &&
           (!layout.hasFraction || in_fields[layout.fieldCount - 1] <= TDWIntervalCodec::kMaxFraction);
}

template <class Derived>
void TDWIntervalOperations<Derived>::ParseText(const char* in_text, size_t in_length,
                                               int64_t in_leadingPrecision, int64_t in_fractionalPrecision,
                                               bool in_throwOnError) {
    uint32_t fields[TDWIntervalCodec::kMaxFields];
    TDWIntervalCodec::Parse(TDWIntervalAccess<Derived>::kLayout, in_text, in_length, in_leadingPrecision,
                            in_fractionalPrecision, in_throwOnError, fields, Self().IsNegative);
    TDWIntervalAccess<Derived>::Store(Self(), fields);
}

template <class Derived>
void TDWIntervalOperations<Derived>::ParseText(const orvex_wstring& in_text, int64_t in_leadingPrecision,
                                               int64_t in_fractionalPrecision, bool in_throwOnError) {
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseText(narrow.data(), narrow.size(), in_leadingPrecision, in_fractionalPrecision, in_throwOnError);
}

template <class Derived>
int TDWIntervalOperations<Derived>::CompareTo(const Derived& in_other) const {
    uint32_t left[TDWIntervalCodec::kMaxFields];
    uint32_t right[TDWIntervalCodec::kMaxFields];
    TDWIntervalAccess<Derived>::Load(Self(), left);
    TDWIntervalAccess<Derived>::Load(in_other, right);
    return TDWIntervalCodec::Compare(TDWIntervalAccess<Derived>::kLayout, left, Self().IsNegative, right,
                                     in_other.IsNegative);
}

template class TDWIntervalOperations<TDWYearMonthInterval>;
template class TDWIntervalOperations<TDWDayHourInterval>;
template class TDWIntervalOperations<TDWDayMinuteInterval>;
template class TDWIntervalOperations<TDWHourMinuteInterval>;
template class TDWIntervalOperations<TDWSingleFieldInterval>;
template class TDWIntervalOperations<TDWDaySecondInterval>;
template class TDWIntervalOperations<TDWHourSecondInterval>;
template class TDWIntervalOperations<TDWMinuteSecondInterval>;
template class TDWIntervalOperations<TDWSecondInterval>;

static_assert(IsConsistent<TDWYearMonthInterval>() && IsConsistent<TDWDayHourInterval>() &&
              IsConsistent<TDWDayMinuteInterval>() && IsConsistent<TDWHourMinuteInterval>() &&
              IsConsistent<TDWSingleFieldInterval>() && IsConsistent<TDWDaySecondInterval>() &&
              IsConsistent<TDWHourSecondInterval>() && IsConsistent<TDWMinuteSecondInterval>() &&
              IsConsistent<TDWSecondInterval>());

}  // namespace Orvex::Support
