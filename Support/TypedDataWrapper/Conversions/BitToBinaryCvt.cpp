#include "Support/TypedDataWrapper/Conversions/BitToBinaryCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"

namespace Orvex::Support {
namespace {

constexpr const char* kBitToBinaryCvtModule = "TypedDataWrapper\\Conversions\\BitCvt";

}  // namespace

AutoPtr<ConversionResult> BitToBinaryCvt::Convert(SqlCData&, SqlData&) {
    ThrowUnsupportedConvert(kBitToBinaryCvtModule, __LINE__);
}

AutoPtr<ConversionResult> BitToBinaryCvt::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetConvertedLength(1);
    uint8_t* out = io_target.GetBuffer();
    if (out == nullptr || io_target.GetBufferCapacity() == 0) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    io_target.SetLength(1);
    *out = ReadCellValue<uint8_t>(in_source);
    return nullptr;
}

AutoPtr<ConversionResult> BitToBinaryCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetFullLength(1);
    io_target.SetLength(1);
    // A cell that keeps its own length may hold less than asked for.
    if (io_target.GetLength() < 1 || io_target.GetBuffer() == nullptr) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    *static_cast<uint8_t*>(io_target.GetBuffer()) = ReadCellValue<uint8_t>(in_source);
    return nullptr;
}

}  // namespace Orvex::Support
