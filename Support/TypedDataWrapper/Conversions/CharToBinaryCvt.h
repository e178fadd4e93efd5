// CharToBinaryCvt: character values into binary ones: hexadecimal text read back into bytes, and
// character data fetched into an SQL_C_BINARY buffer as its own bytes.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

// Reading hexadecimal: digits of either case, two per byte; a last digit without a partner is ignored,
// which also passes over a terminator that a text writer counted in a value's length. Wide text is
// first narrowed to one byte per code unit. The first character that is not a digit, or wide text
// with a character outside 8 bits, fails the value (InvalidCharValForCast, SQLSTATE 22018); the bytes
// formed before a bad digit stay in the target.
class CharToBinaryCvt final : public FramedSqlToCConverter<CharToBinaryCvt>,
                              public FramedSqlToSqlConverter<CharToBinaryCvt>,
                              public FramedCToSqlConverter<CharToBinaryCvt> {
public:
    // The text's bytes as they are (the code units' bytes for wide text), not read as hexadecimal. A
    // buffer too small keeps its room's worth and fails the value (NumericValOutOfRange, no side).
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
    // SQL_C_WCHAR text is read in the driver manager's wide encoding.
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
