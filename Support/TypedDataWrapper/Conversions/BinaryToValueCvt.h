// BinaryToValueCvt: an SQL_C_BINARY parameter bound to a fixed-size SQL type, taken as the value's
// binary image (FixedValueImage).
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"

namespace Orvex::Support {

// The target's type, read from its description on every value, picks the image; a type without one
// throws InvalidOperationException ("InvalidOperation"). The parameter must hold exactly the image's
// size, neither fewer nor more bytes: otherwise NumericValOutOfRange (no side) and the value is not
// written. The image is taken as it stands (an invalid date is stored), except that an exact numeric
// image that the arithmetic could not work on fails (InvalidCharValForCast, SQLSTATE 22018).
class BinaryToValueCvt final : public FramedCToSqlConverter<BinaryToValueCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
};

}  // namespace Orvex::Support
