// CharToNumCvt: character text into BIT, NUMERIC/DECIMAL, REAL and FLOAT/DOUBLE values, one class per
// target kind and text width serving all three directions.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

// Targets: SQL_C_BIT/BIT, SQL_C_NUMERIC/NUMERIC and DECIMAL, SQL_C_FLOAT/REAL, SQL_C_DOUBLE/FLOAT and DOUBLE.
enum class CharToNumTarget { Bit, Exact, Real, Double };

// WideSource: the text is in the code units of its encoding and is first narrowed to one byte per
// code unit; text that has no such form is not a number (InvalidCharValForCast). The target's
// converted length is set before the text is read, so it stands also after a failure.
template <CharToNumTarget Target, bool WideSource>
class CharToNumCvt final : public FramedSqlToCConverter<CharToNumCvt<Target, WideSource>>,
                           public FramedSqlToSqlConverter<CharToNumCvt<Target, WideSource>>,
                           public FramedCToSqlConverter<CharToNumCvt<Target, WideSource>> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
    // A parameter must not lose digits: what the fitting of an exact target would report as a cut or
    // an overflow is StrRightTruncErr here.
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

extern template class CharToNumCvt<CharToNumTarget::Bit, false>;
extern template class CharToNumCvt<CharToNumTarget::Bit, true>;
extern template class CharToNumCvt<CharToNumTarget::Exact, false>;
extern template class CharToNumCvt<CharToNumTarget::Exact, true>;
extern template class CharToNumCvt<CharToNumTarget::Real, false>;
extern template class CharToNumCvt<CharToNumTarget::Real, true>;
extern template class CharToNumCvt<CharToNumTarget::Double, false>;
extern template class CharToNumCvt<CharToNumTarget::Double, true>;

}  // namespace Orvex::Support
