#include "Support/TypedDataWrapper/Conversions/BinaryToHexCvt.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/HexText.h"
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
    HexText::Write(static_cast<const uint8_t*>(in_source.GetBuffer()), kept / 2, layout,
                   io_target.GetBuffer());
    io_target.SetLength(static_cast<int64_t>((kept + 1) * width));
    return kept < 2 * count ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

AutoPtr<ConversionResult> BinaryToHexCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    const uint64_t count = in_source.GetLength();
    const SqlTypeMetadata& metadata = *io_target.GetMetadata();
    const HexText::UnitLayout layout =
        metadata.IsWideCharacter() ? HexText::GetLayout(metadata.GetEncoding()) : HexText::NARROW;
    const uint64_t width = layout.width;
    io_target.SetFullLength(2 * count * width);
    io_target.SetLength(static_cast<uint32_t>(
        std::min<uint64_t>((2 * count + 1) * width, std::numeric_limits<uint32_t>::max())));
    // A target that cannot grow keeps a shorter length: that is its room.
    const uint64_t roomUnits = io_target.GetLength() / width;
    const uint64_t kept = HexText::GetKeptCharacters(count, roomUnits);
    if (roomUnits == 0) {
        io_target.SetLength(0);
        return ConversionResult::CreateStrRightTrunc();
    }
    HexText::Write(static_cast<const uint8_t*>(in_source.GetBuffer()), kept / 2, layout,
                   static_cast<uint8_t*>(io_target.GetBuffer()));
    if (kept < 2 * count) {
        io_target.SetLength(static_cast<uint32_t>((kept + 1) * width));
        return ConversionResult::CreateStrRightTrunc();
    }
    return nullptr;
}

}  // namespace Orvex::Support
