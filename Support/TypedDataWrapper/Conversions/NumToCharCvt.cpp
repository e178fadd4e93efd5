#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"

namespace Orvex::Support::NumToCharDetail {

AutoPtr<ConversionResult> WriteDirect(const char* in_text, int32_t in_count, SqlData& io_target) {
    // The text is already formatted, so the value is sized once, to exactly the text and its NUL.
    const uint32_t needed = static_cast<uint32_t>(in_count) + 1;
    io_target.SetLength(needed);
    if (io_target.GetLength() < needed || io_target.GetBuffer() == nullptr) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    char* buffer = static_cast<char*>(io_target.GetBuffer());
    std::memcpy(buffer, in_text, static_cast<size_t>(in_count));
    buffer[in_count] = '\0';
    io_target.SetFullLength(static_cast<uint64_t>(in_count));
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
