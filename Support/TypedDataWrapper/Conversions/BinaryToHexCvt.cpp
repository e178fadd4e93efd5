#include "Support/TypedDataWrapper/Conversions/BinaryToHexCvt.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/HexText.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> BinaryToHexCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    const uint64_t count = in_source.GetLength();
    const HexText::UnitLayout layout = io_target.GetMetadata().IsWideCharacter()
                                           ? HexText::GetLayout(orvex_wstring::GetDriverManagerEncoding())
                                           : HexText::NARROW;
    const uint64_t width = layout.width;
    io_target.SetConvertedLength(static_cast<int64_t>(2 * count * width));
    const uint64_t roomUnits = static_cast<uint64_t>(ConversionFrame::GetRoom(io_target)) / width;
    const uint64_t kept = HexText::GetKeptCharacters(count, roomUnits);
    if (roomUnits == 0) {
        io_target.SetLength(0);
        return ConversionResult::CreateStrRightTrunc();
    }
    HexText::Write(static_cast<const uint8_t*>(in_source.GetBuffer()), 0, kept, layout,
                   io_target.GetBuffer());
    io_target.SetLength(static_cast<int64_t>((kept + 1) * width));
    return kept < 2 * count ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

AutoPtr<ConversionResult> BinaryToHexCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    const uint64_t count = in_source.GetLength();
    const uint64_t width =
        static_cast<uint64_t>(EncodingInfo::GetNumBytesInCodeUnit(io_target.GetMetadata()->GetEncoding()));
    // Text is written in one piece of at most 2^31 - 1 characters: beyond that only whole bytes are kept.
    const uint64_t kept =
        std::min<uint64_t>(2 * count, std::numeric_limits<int32_t>::max() / width) & ~uint64_t{1};
    std::string text(kept + 1, '\0');
    HexText::Write(static_cast<const uint8_t*>(in_source.GetBuffer()), 0, kept, HexText::NARROW,
                   reinterpret_cast<uint8_t*>(text.data()));
    const bool failed = WriteNarrowTextToSqlData(text.data(), static_cast<int32_t>(kept), io_target);
    io_target.SetFullLength(2 * count * width);
    return failed || kept < 2 * count ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

}  // namespace Orvex::Support
