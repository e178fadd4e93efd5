#include "Support/TypedDataWrapper/Conversions/BinaryToValueCvt.h"

#include <cstddef>
#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/FixedValueImage.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> BinaryToValueCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    const TDWType type = io_target.GetMetadata()->GetTDWType();
    const size_t size = FixedValueImage::GetSize(type);
    if (size == 0) {
        ThrowUnsupportedConvert("TypedDataWrapper\\Conversions\\BinaryCvt", __LINE__);
    }
    const size_t valueSize = FixedValueImage::GetValueSize(type);
    io_target.SetFullLength(valueSize);
    const int64_t length = ConversionFrame::GetInputLength(in_source);
    if (length < 0) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    if (static_cast<uint64_t>(length) != size) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    io_target.SetLength(static_cast<uint32_t>(valueSize));
    if (!FixedValueImage::Read(type, in_source.GetBuffer(), io_target.GetBuffer())) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    return nullptr;
}

}  // namespace Orvex::Support
