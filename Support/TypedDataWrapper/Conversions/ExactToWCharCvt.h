// ExactToWCharCvt: a NUMERIC or DECIMAL value as decimal text in the code units of the target's
// encoding, into a SQL_C_WCHAR buffer or a WCHAR, WVARCHAR or WLONGVARCHAR value.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

// Cut as ExactToCharCvt cuts; the converted length is the whole text's in bytes, also after a cut.
class ExactToWCharCvt final : public FramedSqlToCConverter<ExactToWCharCvt>,
                              public FramedSqlToSqlConverter<ExactToWCharCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    // The room is the target type's length in characters.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
