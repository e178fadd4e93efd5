// PrepareCIntervalStruct: the first step of every conversion that writes an application's interval
// structure: the converted length, the room test, and a cleared structure of the target's kind.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class SqlCData;
struct IntervalKindInfo;

// Sets the converted length to the structure's 28 bytes. When the room (ConversionFrame::GetRoom) is
// below that, or no buffer is bound, nothing is written, out_result becomes NumericValOutOfRange with
// no range side and null is returned. Otherwise all 28 bytes are cleared, so that no field of an
// earlier row or value survives, interval_type and interval_sign are set and the structure's address
// is returned; the fields are then written with IntervalFields::StoreCStruct.
uint8_t* PrepareCIntervalStruct(SqlCData& io_target, const IntervalKindInfo& in_kind, bool in_isNegative,
                                AutoPtr<ConversionResult>& out_result);

}  // namespace Orvex::Support
