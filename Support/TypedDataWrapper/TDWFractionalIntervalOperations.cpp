// TDWFractionalIntervalOperations: the text forms that take a fractional precision.
#include "Support/TypedDataWrapper/TDWFractionalIntervalOperations.h"

#include "Support/TypedDataWrapper/TDWIntervalAccess.h"

namespace Orvex::Support {

template <class Derived>
std::string TDWFractionalIntervalOperations<Derived>::ToString(uint16_t in_precision) const {
    uint32_t fields[TDWIntervalCodec::kMaxFields];
    TDWIntervalAccess<Derived>::Load(this->Self(), fields);
    return TDWIntervalCodec::ToString(TDWIntervalAccess<Derived>::kLayout, fields, this->Self().IsNegative,
                                      in_precision);
}

template <class Derived>
void TDWFractionalIntervalOperations<Derived>::ParseWithPrecisions(const char* in_text, size_t in_length,
                                                                   uint32_t in_leadingPrecision,
                                                                   uint32_t in_fractionalPrecision,
                                                                   bool in_throwOnError) {
    this->ParseText(in_text, in_length, in_leadingPrecision, in_fractionalPrecision, in_throwOnError);
}

template class TDWFractionalIntervalOperations<TDWDaySecondInterval>;
template class TDWFractionalIntervalOperations<TDWHourSecondInterval>;
template class TDWFractionalIntervalOperations<TDWMinuteSecondInterval>;
template class TDWFractionalIntervalOperations<TDWSecondInterval>;

}  // namespace Orvex::Support
