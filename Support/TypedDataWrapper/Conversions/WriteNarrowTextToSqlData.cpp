#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"

#include <limits>

#include "Support/EncodingInfo.h"
#include "Support/IStringConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

bool WriteNarrowTextToSqlData(const char* text, int32_t count, SqlData& target) {
    if (count < 0) {
        return false;
    }
    const EncodingType encoding = target.GetMetadata()->GetEncoding();
    const uint64_t width = static_cast<uint64_t>(EncodingInfo::GetNumBytesInCodeUnit(encoding));
    const uint64_t needed = (static_cast<uint64_t>(count) + 1) * width;
    target.SetFullLength(static_cast<uint64_t>(count) * width);
    if (needed > std::numeric_limits<uint32_t>::max()) {
        return true;
    }
    target.SetLength(static_cast<uint32_t>(needed));
    if (target.GetLength() < needed) {
        return true;
    }
    return !ConversionFrame::GetStringConverter().WidenBytes(text, count, target.GetBuffer(),
                                                             static_cast<int32_t>(needed), encoding);
}

}  // namespace Orvex::Support
