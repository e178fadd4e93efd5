#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToCBuffer.h"

#include <limits>

#include "Support/EncodingInfo.h"
#include "Support/IStringConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex::Support {

bool WriteNarrowTextToCBuffer(const char* text, int32_t count, SqlCData& target) {
    if (count < 0) {
        return false;
    }
    const EncodingType encoding = target.GetMetadata().GetEncoding();
    const int64_t width = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const int64_t needed = (static_cast<int64_t>(count) + 1) * width;
    target.SetConvertedLength(static_cast<int64_t>(count) * width);
    target.SetLength(needed);
    if (ConversionFrame::GetRoom(target) < needed || needed > std::numeric_limits<int32_t>::max()) {
        return true;
    }
    return !ConversionFrame::GetStringConverter().WidenBytes(text, count, target.GetBuffer(),
                                                             static_cast<int32_t>(needed), encoding);
}

}  // namespace Orvex::Support
