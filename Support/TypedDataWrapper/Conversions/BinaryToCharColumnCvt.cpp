#include "Support/TypedDataWrapper/Conversions/BinaryToCharColumnCvt.h"

#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> BinaryToCharColumnCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    const int64_t length = ConversionFrame::GetInputLength(in_source);
    if (length < 0) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    const uint32_t room = io_target.GetLength();
    return ConversionFrame::CopyToSqlData(in_source.GetBuffer(), static_cast<uint64_t>(length), io_target,
                                          room, ConversionFrame::CutRule::Warn);
}

}  // namespace Orvex::Support
