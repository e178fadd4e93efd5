#include "Support/TypedDataWrapper/Conversions/PrepareCIntervalStruct.h"

#include <sql.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex::Support {

uint8_t* PrepareCIntervalStruct(SqlCData& io_target, const IntervalKindInfo& in_kind, bool in_isNegative,
                                AutoPtr<ConversionResult>& out_result) {
    constexpr int64_t size = sizeof(SQL_INTERVAL_STRUCT);
    io_target.SetConvertedLength(size);
    if (ConversionFrame::GetRoom(io_target) < size) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
        return nullptr;
    }
    io_target.SetLength(size);
    uint8_t* structure = io_target.GetBuffer();
    IntervalFields empty;
    empty.IsNegative = in_isNegative;
    empty.StoreCStruct(in_kind, structure);
    return structure;
}

}  // namespace Orvex::Support
