#include "Support/TypedDataWrapper/Conversions/BitToExactCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

constexpr const char* kBitToExactCvtModule = "TypedDataWrapper\\Conversions\\BitCvt";

// Precision and scale of the target are not applied: 0 and 1 fit every exact type.
void Store(uint8_t in_bit, SqlData& io_target) {
    *static_cast<TDWExactNumericType*>(io_target.GetBuffer()) =
        TDWExactNumericType(uint32_t{in_bit != 0 ? 1u : 0u});
}

}  // namespace

AutoPtr<ConversionResult> BitToExactCvt::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    uint8_t bit = 0;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, bit)) {
        return missing;
    }
    Store(bit, io_target);
    return nullptr;
}

AutoPtr<ConversionResult> BitToExactCvt::Convert(SqlData&, SqlCData&) {
    ThrowUnsupportedConvert(kBitToExactCvtModule, __LINE__);
}

AutoPtr<ConversionResult> BitToExactCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    Store(ReadCellValue<uint8_t>(in_source), io_target);
    return nullptr;
}

}  // namespace Orvex::Support
