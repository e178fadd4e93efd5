// ApproxToCharCvt: a REAL, FLOAT or DOUBLE value as decimal text (7 significant digits for single
// precision, 15 for double), into application buffers and character values, narrow or wide.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

// Source: float or double. WideTarget: the text goes out in the code units of the target's encoding.
// Only fraction digits are ever cut (FractionalTrunc); a room that cannot take the whole part, the
// whole of an exponent form or the whole of "NaN", "INFINITY" or "-INFINITY" is NumericValOutOfRange
// with no side. The converted length is always the whole text's.
template <class Source, bool WideTarget>
class ApproxToCharCvt final : public FramedSqlToCConverter<ApproxToCharCvt<Source, WideTarget>>,
                              public FramedSqlToSqlConverter<ApproxToCharCvt<Source, WideTarget>>,
                              public FramedCToSqlConverter<ApproxToCharCvt<Source, WideTarget>> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

extern template class ApproxToCharCvt<float, false>;
extern template class ApproxToCharCvt<float, true>;
extern template class ApproxToCharCvt<double, false>;
extern template class ApproxToCharCvt<double, true>;

}  // namespace Orvex::Support
