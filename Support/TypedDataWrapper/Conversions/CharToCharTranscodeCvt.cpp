#include "Support/TypedDataWrapper/Conversions/CharToCharTranscodeCvt.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <sqlext.h>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/TextTranscoder.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

// Sizes the target for the worst case, converts into it and keeps what was written.
AutoPtr<ConversionResult> TranscodeIntoSqlData(const void* in_bytes, int64_t in_length,
                                               EncodingType in_encoding, SqlData& io_target) {
    const EncodingType targetEncoding = io_target.GetMetadata()->GetEncoding();
    const uint64_t characters = static_cast<uint64_t>(in_length) /
                                static_cast<uint64_t>(EncodingInfo::GetNumBytesInCodeUnit(in_encoding));
    const uint64_t worstCase =
        characters * static_cast<uint64_t>(EncodingInfo::GetMaxBytesPerChar(targetEncoding));
    io_target.SetLength(
        static_cast<uint32_t>(std::min<uint64_t>(worstCase, TextTranscoder::MAX_BUFFER_BYTES)));
    // An attached target may keep a shorter length than asked: that is its room.
    TextTranscoder::Outcome outcome = TextTranscoder::Transcode(
        in_bytes, in_length, in_encoding, io_target.GetBuffer(), io_target.GetLength(), targetEncoding);
    io_target.SetLength(static_cast<uint32_t>(outcome.written));
    io_target.SetFullLength(static_cast<uint64_t>(outcome.fullLength));
    return std::move(outcome.result);
}

}  // namespace

EncodingType CharToCharTranscodeCvt::GetTargetEncoding(const SqlTypeMetadata& in_source,
                                                       const SqlCTypeMetadata& in_target) {
    if (in_target.GetCType() != SQL_C_DEFAULT) {
        return in_target.GetEncoding();
    }
    return in_source.IsWideCharacter() ? orvex_wstring::GetDriverManagerEncoding()
                                       : orvex_wstring::GetAnsiEncoding();
}

EncodingType CharToCharTranscodeCvt::GetSourceEncoding(const SqlCTypeMetadata& in_source,
                                                       const SqlTypeMetadata& in_target) {
    if (in_source.GetCType() != SQL_C_DEFAULT) {
        return in_source.GetEncoding();
    }
    return in_target.IsWideCharacter() ? orvex_wstring::GetDriverManagerEncoding()
                                       : orvex_wstring::GetAnsiEncoding();
}

AutoPtr<ConversionResult> CharToCharTranscodeCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    const SqlTypeMetadata& metadata = *in_source.GetMetadata();
    TextTranscoder::Outcome outcome = TextTranscoder::Transcode(
        in_source.GetBuffer(), in_source.GetLength(), metadata.GetEncoding(), io_target.GetBuffer(),
        ConversionFrame::GetRoom(io_target), GetTargetEncoding(metadata, io_target.GetMetadata()));
    io_target.SetConvertedLength(outcome.fullLength);
    io_target.SetLength(outcome.written);
    return std::move(outcome.result);
}

AutoPtr<ConversionResult> CharToCharTranscodeCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    return TranscodeIntoSqlData(in_source.GetBuffer(), in_source.GetLength(),
                                in_source.GetMetadata()->GetEncoding(), io_target);
}

AutoPtr<ConversionResult> CharToCharTranscodeCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    const int64_t length = ConversionFrame::GetInputLength(in_source);
    if (length < 0) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    return TranscodeIntoSqlData(in_source.GetBuffer(), length,
                                GetSourceEncoding(in_source.GetMetadata(), *io_target.GetMetadata()),
                                io_target);
}

}  // namespace Orvex::Support
