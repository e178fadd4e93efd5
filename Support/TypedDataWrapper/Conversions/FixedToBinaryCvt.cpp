#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"

#include <cstddef>
#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/FixedValueImage.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {
namespace {

constexpr const char* kFixedToBinaryCvtModule = "TypedDataWrapper\\Conversions\\BinaryCvt";

}  // namespace

AutoPtr<ConversionResult> FixedToBinaryCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    const TDWType type = in_source.GetMetadata()->GetTDWType();
    const size_t size = FixedValueImage::GetSize(type);
    if (size == 0) {
        ThrowUnsupportedConvert(kFixedToBinaryCvtModule, __LINE__);
    }
    io_target.SetConvertedLength(static_cast<int64_t>(size));
    if (ConversionFrame::GetRoom(io_target) < static_cast<int64_t>(size)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    FixedValueImage::Write(type, in_source.GetBuffer(), io_target.GetBuffer());
    io_target.SetLength(static_cast<int64_t>(size));
    return nullptr;
}

AutoPtr<ConversionResult> FixedToBinaryCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    uint8_t image[FixedValueImage::MAX_SIZE];
    const size_t size =
        FixedValueImage::Write(in_source.GetMetadata()->GetTDWType(), in_source.GetBuffer(), image);
    if (size == 0) {
        ThrowUnsupportedConvert(kFixedToBinaryCvtModule, __LINE__);
    }
    return ConversionFrame::WriteToSqlData(image, size, io_target);
}

}  // namespace Orvex::Support
