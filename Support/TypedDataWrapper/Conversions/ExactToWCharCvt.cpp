#include "Support/TypedDataWrapper/Conversions/ExactToWCharCvt.h"

#include <algorithm>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericTextSwitches.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToCBuffer.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

bool ExactToWCharCvtBuildSourceText(SqlData& in_source, ExactNumericText& out_text) {
    TDWExactNumericType value;
    return ReadCellValue(in_source, value) && IsSoundExactValue(value) &&
           out_text.Build(value, GetExactNumericZeroAsSingleDigit(), GetExactNumericLeadingZero());
}

}  // namespace

AutoPtr<ConversionResult> ExactToWCharCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    ExactNumericText text;
    if (!ExactToWCharCvtBuildSourceText(in_source, text)) {
        return CreateNoRoom();
    }
    const int64_t width = EncodingInfo::GetNumBytesInCodeUnit(io_target.GetMetadata().GetEncoding());
    int32_t kept = 0;
    const ExactNumericText::Fit fit = text.FitToRoom(ConversionFrame::GetRoom(io_target) / width, kept);
    if (fit == ExactNumericText::Fit::TooSmall) {
        io_target.SetConvertedLength(text.GetLength() * width);
        return CreateNoRoom();
    }
    if (WriteNarrowTextToCBuffer(text.GetText(), kept, io_target)) {
        return CreateNoRoom();
    }
    // The application learns the whole length, so that it can ask again with a buffer that fits.
    io_target.SetConvertedLength(text.GetLength() * width);
    return fit == ExactNumericText::Fit::Cut ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

AutoPtr<ConversionResult> ExactToWCharCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    ExactNumericText text;
    if (!ExactToWCharCvtBuildSourceText(in_source, text)) {
        return CreateNoRoom();
    }
    const uint64_t width =
        static_cast<uint64_t>(EncodingInfo::GetNumBytesInCodeUnit(io_target.GetMetadata()->GetEncoding()));
    const int64_t room =
        static_cast<int64_t>(std::min<uint64_t>(io_target.GetMetadata()->GetLength(), text.GetLength())) + 1;
    int32_t kept = 0;
    const ExactNumericText::Fit fit = text.FitToRoom(room, kept);
    if (fit == ExactNumericText::Fit::TooSmall || WriteNarrowTextToSqlData(text.GetText(), kept, io_target)) {
        io_target.SetFullLength(static_cast<uint64_t>(text.GetLength()) * width);
        return CreateNoRoom();
    }
    io_target.SetFullLength(static_cast<uint64_t>(text.GetLength()) * width);
    return fit == ExactNumericText::Fit::Cut ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

}  // namespace Orvex::Support
