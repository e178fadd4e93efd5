// IntervalToCIntervalCvt: an SQL interval cell into an application's interval structure of another
// kind or other precisions, re-splitting the fields.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"

namespace Orvex::Support {

// Stateless: both kinds come from the two sides' descriptions, one class for every pair of one group;
// a year-month cell and a day-time structure (or the reverse) throw InvalidOperationException. A
// dropped non-zero part is a warning (FractionalTrunc) with the cut value stored. The application's
// leading and seconds precisions are checked (HY104 outside 1 to 9 and 0 to 9).
class IntervalToCIntervalCvt final : public FramedSqlToCConverter<IntervalToCIntervalCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
};

}  // namespace Orvex::Support
