#include "Support/TypedDataWrapper/Conversions/CharToCharCopyCvt.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/TextTranscoder.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> CharToCharCopyCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    const int64_t length = in_source.GetLength();
    const int64_t room = ConversionFrame::GetRoom(io_target);
    const SqlTypeMetadata* metadata = in_source.GetMetadata();
    const bool isText = metadata != nullptr && (metadata->IsCharacter() || metadata->IsWideCharacter());
    if (length <= room || !isText) {
        return ConversionFrame::CopyToCBuffer(in_source.GetBuffer(), length, io_target);
    }
    // The copying buffer converter ends a cut between characters, so the application never sees half
    // of a multi-byte character. It needs to see no further than one character past the room.
    const EncodingType encoding = metadata->GetEncoding();
    const int64_t window = std::min<int64_t>(length, room + EncodingInfo::GetMaxBytesPerChar(encoding));
    TextTranscoder::Outcome outcome = TextTranscoder::Transcode(in_source.GetBuffer(), window, encoding,
                                                                io_target.GetBuffer(), room, encoding);
    io_target.SetConvertedLength(length);
    io_target.SetLength(outcome.written);
    return outcome.result ? std::move(outcome.result) : ConversionResult::CreateStrRightTrunc();
}

AutoPtr<ConversionResult> CharToCharCopyCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    return ConversionFrame::WriteToSqlData(in_source.GetBuffer(), in_source.GetLength(), io_target);
}

AutoPtr<ConversionResult> CharToCharCopyCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    const int64_t length = ConversionFrame::GetInputLength(in_source);
    if (length < 0) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    return ConversionFrame::WriteToSqlData(in_source.GetBuffer(), static_cast<uint64_t>(length), io_target);
}

}  // namespace Orvex::Support
