// CNumericToExactCvt: an application's SQL_NUMERIC_STRUCT parameter into a NUMERIC or DECIMAL value.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

// The magnitude is read at the parameter descriptor's scale and fitted to the target type; fraction
// digits the target cannot hold are an error, as every lost digit of a parameter is.
class CNumericToExactCvt final : public FramedCToSqlConverter<CNumericToExactCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
