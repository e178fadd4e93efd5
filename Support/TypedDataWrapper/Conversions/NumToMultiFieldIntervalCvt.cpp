#include "Support/TypedDataWrapper/Conversions/NumToMultiFieldIntervalCvt.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> NumToMultiFieldIntervalCvt::Convert(SqlData&, SqlCData&) {
    return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
}

AutoPtr<ConversionResult> NumToMultiFieldIntervalCvt::Convert(SqlData&, SqlData&) {
    return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
}

AutoPtr<ConversionResult> NumToMultiFieldIntervalCvt::Convert(SqlCData&, SqlData&) {
    return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
}

}  // namespace Orvex::Support
