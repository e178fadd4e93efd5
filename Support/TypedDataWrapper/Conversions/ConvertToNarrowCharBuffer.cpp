#include "Support/TypedDataWrapper/Conversions/ConvertToNarrowCharBuffer.h"

#include <utility>

#include "Support/EncodingInfo.h"
#include "Support/IStringConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"

namespace Orvex::Support {

void ConvertToNarrowCharBuffer(AutoArrayPtr<char>& out, const void* text, int32_t byteLength,
                               EncodingType encoding) {
    out.Clear();
    if (byteLength < 0 || (text == nullptr && byteLength > 0)) {
        return;
    }
    const int32_t width = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const size_t length = static_cast<size_t>(byteLength / width) + 1;
    AutoArrayPtr<char> buffer(length);
    if (!ConversionFrame::GetStringConverter().NarrowCodeUnits(text, byteLength, encoding, buffer.Get(),
                                                               static_cast<int32_t>(length))) {
        return;
    }
    out = std::move(buffer);
}

}  // namespace Orvex::Support
