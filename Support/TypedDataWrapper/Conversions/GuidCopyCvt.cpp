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

// SQL_C_GUID is a fixed-size type: the application's buffer length is not consulted.
AutoPtr<ConversionResult> GuidCopyCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    SQLGUID guid;
    std::memcpy(&guid, in_source.GetBuffer(), kGuidSize);
    return ConversionFrame::StoreInCBuffer(guid, io_target);
}

AutoPtr<ConversionResult> GuidCopyCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    WriteFixedCellValue(io_target, ReadCellValue<TDWGuid>(in_source));
    io_target.SetFullLength(sizeof(TDWGuid));
    return nullptr;
}

// Nor is the parameter's length: a GUID parameter always holds its 16 bytes.
AutoPtr<ConversionResult> GuidCopyCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    SQLGUID guid{};
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, guid)) {
        return missing;
    }
    io_target.SetFullLength(sizeof(TDWGuid));
    std::memcpy(io_target.GetBuffer(), &guid, kGuidSize);
    static_cast<TDWGuid*>(io_target.GetBuffer())->HasValue = true;
    return nullptr;
}

}  // namespace Orvex::Support
