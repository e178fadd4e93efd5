// DateToDateCvt: a date copied into a date: between DATE values, from an application's date
// structure into a DATE value and from a DATE value into one.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

// A DATE value was checked when it was stored and is copied as it is; only an application's date is
// checked on the way in.
class DateToDateCvt final : public FramedSqlToCConverter<DateToDateCvt>,
                            public FramedSqlToSqlConverter<DateToDateCvt>,
                            public FramedCToSqlConverter<DateToDateCvt> {
public:
    // A buffer that cannot take the six bytes is left untouched (SQLSTATE HY090).
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
    // A date that does not exist is refused (DatetimeFieldOverflow) rather than sent on.
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
