// CNumericToCharCvt: an application's SQL_NUMERIC_STRUCT parameter as decimal text in a character
// value, written byte for byte into an ASCII-compatible encoding or encoded into any other.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

// The text is read at the structure's own scale byte, never cut, and stored whatever the column's
// declared length; a target that cannot take it is NumericValOutOfRange with no side.
// IsAsciiTarget: the creator's choice from the target's encoding (EncodingInfo::IsAsciiCompatible).
template <bool IsAsciiTarget>
class CNumericToCharCvt final : public FramedCToSqlConverter<CNumericToCharCvt<IsAsciiTarget>> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

extern template class CNumericToCharCvt<true>;
extern template class CNumericToCharCvt<false>;

}  // namespace Orvex::Support
