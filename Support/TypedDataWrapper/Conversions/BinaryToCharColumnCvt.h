// BinaryToCharColumnCvt: an SQL_C_BINARY parameter stored in a character column as it stands.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"

namespace Orvex::Support {

// The bytes are neither written as hexadecimal nor re-encoded, whatever the column's encoding. The
// column's size, which the caller sets as the target's length before the call, bounds the copy: a
// longer parameter keeps its first bytes and warns (StrRightTrunc), with its full length as the
// converted length.
class BinaryToCharColumnCvt final : public FramedCToSqlConverter<BinaryToCharColumnCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
