// ExactToExactCvt: a NUMERIC or DECIMAL value into another NUMERIC or DECIMAL type.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

class SqlData;

class ExactToExactCvt final : public FramedSqlToSqlConverter<ExactToExactCvt> {
public:
    // The value fitted to the target's precision and scale (TDWExactNumericType::FitToPrecisionAndScale).
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
