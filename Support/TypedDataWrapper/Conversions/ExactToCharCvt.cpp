#include "Support/TypedDataWrapper/Conversions/ExactToCharCvt.h"

#include <algorithm>
#include <cstring>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericTextSwitches.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

// Text columns get the 128 bytes any exact text of a column fits in.
constexpr uint32_t SQL_TEXT_ROOM = 128;

bool ExactToCharCvtBuildSourceText(SqlData& in_source, ExactNumericText& out_text) {
    TDWExactNumericType value;
    return ReadCellValue(in_source, value) && IsSoundExactValue(value) &&
           out_text.Build(value, GetExactNumericZeroAsSingleDigit(), GetExactNumericLeadingZero());
}

// Writes the kept characters and a NUL; the caller has made sure room > kept.
AutoPtr<ConversionResult> Store(const ExactNumericText& in_text, ExactNumericText::Fit in_fit,
                                int32_t in_kept, uint8_t* out_bytes) {
    std::memcpy(out_bytes, in_text.GetText(), static_cast<size_t>(in_kept));
    out_bytes[in_kept] = 0;
    return in_fit == ExactNumericText::Fit::Cut ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

}  // namespace

AutoPtr<ConversionResult> ExactToCharCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    ExactNumericText text;
    if (!ExactToCharCvtBuildSourceText(in_source, text)) {
        return CreateNoRoom();
    }
    io_target.SetConvertedLength(text.GetLength());
    int32_t kept = 0;
    const ExactNumericText::Fit fit = text.FitToRoom(ConversionFrame::GetRoom(io_target), kept);
    if (fit == ExactNumericText::Fit::TooSmall) {
        return CreateNoRoom();
    }
    io_target.SetLength(static_cast<int64_t>(kept) + 1);
    return Store(text, fit, kept, io_target.GetBuffer());
}

AutoPtr<ConversionResult> ExactToCharCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    ExactNumericText text;
    if (!ExactToCharCvtBuildSourceText(in_source, text)) {
        return CreateNoRoom();
    }
    io_target.SetFullLength(static_cast<uint64_t>(text.GetLength()));
    io_target.SetLength(SQL_TEXT_ROOM);
    // An attached buffer keeps its own length.
    const int64_t room = std::min<int64_t>(SQL_TEXT_ROOM, io_target.GetLength());
    int32_t kept = 0;
    const ExactNumericText::Fit fit = text.FitToRoom(room, kept);
    if (fit == ExactNumericText::Fit::TooSmall) {
        return CreateNoRoom();
    }
    const bool failed = WriteNarrowTextToSqlData(text.GetText(), kept, io_target);
    io_target.SetFullLength(static_cast<uint64_t>(text.GetLength()));
    if (failed) {
        return CreateNoRoom();
    }
    return fit == ExactNumericText::Fit::Cut ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

}  // namespace Orvex::Support
