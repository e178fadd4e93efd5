#include "Support/TypedDataWrapper/Conversions/GuidCopyCvt.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWGuid.h"

namespace Orvex::Support {
namespace {

constexpr int64_t kGuidSize = sizeof(SQLGUID);

// The four fields lie in TDWGuid exactly as in SQLGUID, so they move as one block.
static_assert(offsetof(TDWGuid, Data1) == 0 && offsetof(TDWGuid, HasValue) == kGuidSize);

}  // namespace

AutoPtr<ConversionResult> GuidCopyCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    io_target.SetConvertedLength(kGuidSize);
    if (ConversionFrame::GetRoom(io_target) < kGuidSize) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    std::memcpy(io_target.GetBuffer(), in_source.GetBuffer(), kGuidSize);
    return nullptr;
}

AutoPtr<ConversionResult> GuidCopyCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    WriteCellValue(io_target, ReadCellValue<TDWGuid>(in_source));
    io_target.SetFullLength(sizeof(TDWGuid));
    return nullptr;
}

AutoPtr<ConversionResult> GuidCopyCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    const int64_t length = ConversionFrame::GetInputLength(in_source);
    if (length < 0) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    io_target.SetFullLength(sizeof(TDWGuid));
    if (length < kGuidSize) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    std::memcpy(io_target.GetBuffer(), in_source.GetBuffer(), kGuidSize);
    static_cast<TDWGuid*>(io_target.GetBuffer())->HasValue = true;
    return nullptr;
}

}  // namespace Orvex::Support
