// IntervalToIntervalCvt: an application's interval structure, or an SQL interval cell, into an SQL
// interval cell of another kind or other precisions, re-splitting the fields.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

// Stateless: both kinds come from the two sides' descriptions; the factory pairs only kinds of one
// group (year-month with year-month, day-time with day-time), and any other pair throws
// InvalidOperationException. A dropped non-zero part is an error: the cell would hold another value.
class IntervalToIntervalCvt final : public FramedCToSqlConverter<IntervalToIntervalCvt>,
                                    public FramedSqlToSqlConverter<IntervalToIntervalCvt> {
public:
    using FramedCToSqlConverter<IntervalToIntervalCvt>::Convert;
    using FramedSqlToSqlConverter<IntervalToIntervalCvt>::Convert;

    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
