#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"

namespace Orvex::Support::NumToCharDetail {

AutoPtr<ConversionResult> WriteDirect(const char* in_text, int32_t in_count, SqlData& io_target) {
    if (WriteNarrowTextToSqlData(in_text, in_count, io_target)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    return nullptr;
}

AutoPtr<ConversionResult> WriteDirect(const char* in_text, int32_t in_count, SqlCData& io_target) {
    const int64_t room = ConversionFrame::GetRoom(io_target);
    if (room < static_cast<int64_t>(in_count) + 1) {
        io_target.SetConvertedLength(room < in_count ? room : in_count);
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    char* buffer = reinterpret_cast<char*>(io_target.GetBuffer());
    std::memcpy(buffer, in_text, static_cast<size_t>(in_count));
    buffer[in_count] = '\0';
    io_target.SetConvertedLength(in_count);
    return nullptr;
}

}  // namespace Orvex::Support::NumToCharDetail
