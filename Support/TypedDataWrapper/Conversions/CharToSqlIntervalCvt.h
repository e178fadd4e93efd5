// CharToSqlIntervalCvt: an application's character parameter, or a character cell, into an SQL
// interval cell of any of the thirteen interval types.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

// Stateless: the interval kind and the text width come from the two sides' descriptions.
class CharToSqlIntervalCvt final : public FramedCToSqlConverter<CharToSqlIntervalCvt>,
                                   public FramedSqlToSqlConverter<CharToSqlIntervalCvt> {
public:
    using FramedCToSqlConverter<CharToSqlIntervalCvt>::Convert;
    using FramedSqlToSqlConverter<CharToSqlIntervalCvt>::Convert;

    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
