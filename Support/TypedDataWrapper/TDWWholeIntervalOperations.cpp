// TDWWholeIntervalOperations: compiled once for the five types without Fraction.
#include "Support/TypedDataWrapper/TDWWholeIntervalOperations.h"

#include "Support/TypedDataWrapper/TDWIntervalAccess.h"

namespace Orvex::Support {

template <class Derived>
void TDWWholeIntervalOperations<Derived>::ParseWithLeadingPrecision(const char* in_text, size_t in_length,
                                                                    uint32_t in_leadingPrecision,
                                                                    bool in_throwOnError) {
    this->ParseText(in_text, in_length, in_leadingPrecision, TDWIntervalCodec::kNoPrecision, in_throwOnError);
}

template class TDWWholeIntervalOperations<TDWYearMonthInterval>;
template class TDWWholeIntervalOperations<TDWDayHourInterval>;
template class TDWWholeIntervalOperations<TDWDayMinuteInterval>;
template class TDWWholeIntervalOperations<TDWHourMinuteInterval>;
template class TDWWholeIntervalOperations<TDWSingleFieldInterval>;

}  // namespace Orvex::Support
