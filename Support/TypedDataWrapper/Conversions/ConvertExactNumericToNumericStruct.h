// ConvertExactNumericToNumericStruct: an exact value written as the application's SQL_NUMERIC_STRUCT at
// the precision and scale of the application's descriptor.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class SqlCData;
class TDWExactNumericType;

// io_value is a working copy that the call changes. in_digitBound (the digits the caller believes the
// value has) is advisory: the value's own digits are what is tested against the precision. Writes all
// 19 bytes at out_struct: precision and scale as their low bytes, the sign (1 for zero or positive),
// the magnitude at the descriptor's scale little-endian, zeros above it. Dropped non-zero fraction
// digits: FractionalTrunc; a value beyond the precision or the 16 bytes: NumericValOutOfRange on the
// value's side, the magnitude bytes then zero.
AutoPtr<ConversionResult> ConvertExactNumericToNumericStruct(TDWExactNumericType& io_value,
                                                             int32_t in_digitBound, uint8_t* out_struct,
                                                             const SqlCData& in_target);

}  // namespace Orvex::Support
