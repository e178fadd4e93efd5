// BinaryToHexCvt: binary values written as upper-case hexadecimal text, two characters per byte.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

// The text ends with one zero code unit, counted in the written length (application buffers) or the
// value length (SQL values) but not in the converted length. A target too small for it keeps what fits
// beside the terminator, as other text does, a byte's first digit alone too, and warns (StrRightTrunc);
// a room without space even for the terminator is left untouched. SQL values, written in one piece,
// keep whole bytes.
class BinaryToHexCvt final : public FramedSqlToCConverter<BinaryToHexCvt>,
                             public FramedSqlToSqlConverter<BinaryToHexCvt> {
public:
    // SQL_C_CHAR takes the text byte for byte; SQL_C_WCHAR in the code units of the driver manager's
    // wide encoding, whatever its description says.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    // The narrow character types take the text byte for byte, the wide ones in their own encoding.
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
