// CharToNumCvt: character text into BIT, NUMERIC/DECIMAL, REAL, FLOAT/DOUBLE and integer values, one
// class per target kind and text width serving all three directions.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

// Targets: SQL_C_BIT/BIT, SQL_C_NUMERIC/NUMERIC and DECIMAL, SQL_C_FLOAT/REAL, SQL_C_DOUBLE/FLOAT and DOUBLE,
// and the eight integer kinds (the C integer types and the signed and unsigned SQL integer types).
enum class CharToNumTarget {
    Bit,
    Exact,
    Real,
    Double,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64
};

// WideSource: the text is in the code units of its encoding and is first narrowed to one byte per
// code unit; text that has no such form is not a number (InvalidCharValForCast). The target's
// converted length is set before the text is read, so it stands also after a failure. The text of a
// SQL value ends at its last character that is not a NUL, since text writers count a terminator in
// the length; a parameter's text is taken exactly as long as the application says.
template <CharToNumTarget Target, bool WideSource>
class CharToNumCvt final : public FramedSqlToCConverter<CharToNumCvt<Target, WideSource>>,
                           public FramedSqlToSqlConverter<CharToNumCvt<Target, WideSource>>,
                           public FramedCToSqlConverter<CharToNumCvt<Target, WideSource>> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
    // A parameter must not lose digits: what the fitting of an exact target would report as a cut or
    // an overflow, and a fraction an integer target drops, is StrRightTruncErr here.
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

extern template class CharToNumCvt<CharToNumTarget::Int8, false>;
extern template class CharToNumCvt<CharToNumTarget::Int8, true>;
extern template class CharToNumCvt<CharToNumTarget::UInt8, false>;
extern template class CharToNumCvt<CharToNumTarget::UInt8, true>;
extern template class CharToNumCvt<CharToNumTarget::Int16, false>;
extern template class CharToNumCvt<CharToNumTarget::Int16, true>;
extern template class CharToNumCvt<CharToNumTarget::UInt16, false>;
extern template class CharToNumCvt<CharToNumTarget::UInt16, true>;
extern template class CharToNumCvt<CharToNumTarget::Int32, false>;
extern template class CharToNumCvt<CharToNumTarget::Int32, true>;
extern template class CharToNumCvt<CharToNumTarget::UInt32, false>;
extern template class CharToNumCvt<CharToNumTarget::UInt32, true>;
extern template class CharToNumCvt<CharToNumTarget::Int64, false>;
extern template class CharToNumCvt<CharToNumTarget::Int64, true>;
extern template class CharToNumCvt<CharToNumTarget::UInt64, false>;
extern template class CharToNumCvt<CharToNumTarget::UInt64, true>;

}  // namespace Orvex::Support
