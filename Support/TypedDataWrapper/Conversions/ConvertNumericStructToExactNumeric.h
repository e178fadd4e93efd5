// ConvertNumericStructToExactNumeric: an application's SQL_NUMERIC_STRUCT as an exact value, fitted to
// a target type when one is given.
#pragma once

#include <cstdint>

#include <sqltypes.h>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class SqlTypeMetadata;
class TDWExactNumericType;

// out becomes the structure's magnitude with exponent -in_scale, negated when the sign byte is 0 (any
// other sign byte is positive). With in_target the value is then fitted to its precision and scale,
// the structure's precision byte standing as the digit bound; fraction digits the target cannot hold
// are an error here (NumericValOutOfRange with no side), not a warning. A scale the arithmetic cannot
// carry gives an error result (SQLSTATE HY104) and an invalid out.
AutoPtr<ConversionResult> ConvertNumericStructToExactNumeric(const SQL_NUMERIC_STRUCT& in_struct,
                                                             int16_t in_scale, TDWExactNumericType& out,
                                                             const SqlTypeMetadata* in_target);

// The HY104 result above.
AutoPtr<ConversionResult> CreateInvalidScaleResult();

}  // namespace Orvex::Support
