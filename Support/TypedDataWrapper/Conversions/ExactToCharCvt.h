// ExactToCharCvt: a NUMERIC or DECIMAL value as 8-bit decimal text, into a SQL_C_CHAR buffer or a
// CHAR, VARCHAR or LONGVARCHAR value.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

// Only fraction digits are ever cut (StrRightTrunc); a room that cannot take the sign, the whole part
// and the point is NumericValOutOfRange with no side.
class ExactToCharCvt final : public FramedSqlToCConverter<ExactToCharCvt>,
                             public FramedSqlToSqlConverter<ExactToCharCvt> {
public:
    // The room is the buffer's; the converted length is the whole text's, also after a cut.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    // The room is 128 bytes, whatever the target column's length.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
