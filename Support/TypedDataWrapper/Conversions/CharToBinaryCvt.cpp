#include "Support/TypedDataWrapper/Conversions/CharToBinaryCvt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Support/AutoArrayPtr.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/ConvertToNarrowCharBuffer.h"
#include "Support/TypedDataWrapper/Conversions/HexText.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

AutoPtr<ConversionResult> ReadHexIntoSqlData(const char* in_text, uint64_t in_characters,
                                             SqlData& io_target) {
    // A digit without its partner is no byte: invalid hex, not a byte to drop in silence.
    if (in_characters % 2 != 0) {
        io_target.SetFullLength(0);
        io_target.SetLength(0);
        return ConversionResult::CreateInvalidCharValForCast();
    }
    const uint64_t pairs = in_characters / 2;
    io_target.SetFullLength(pairs);
    io_target.SetLength(
        static_cast<uint32_t>(std::min<uint64_t>(pairs, std::numeric_limits<uint32_t>::max())));
    // A target that cannot grow keeps a shorter length: only that many bytes are read.
    const uint64_t taken = std::min<uint64_t>(pairs, io_target.GetLength());
    const size_t formed = HexText::Read(in_text, taken, static_cast<uint8_t*>(io_target.GetBuffer()));
    if (formed < taken) {
        io_target.SetLength(static_cast<uint32_t>(formed));
        return ConversionResult::CreateInvalidCharValForCast();
    }
    return taken < pairs ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

// Narrow text is read where it is; wide text is narrowed first, all of it, so that a character
// without an 8-bit form fails the value before anything is written.
AutoPtr<ConversionResult> ReadTextIntoSqlData(const void* in_text, int64_t in_length, bool in_wide,
                                              EncodingType in_encoding, SqlData& io_target) {
    if (!in_wide) {
        return ReadHexIntoSqlData(static_cast<const char*>(in_text), static_cast<uint64_t>(in_length),
                                  io_target);
    }
    if (in_length > std::numeric_limits<int32_t>::max()) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    AutoArrayPtr<char> narrow;
    ConvertToNarrowCharBuffer(narrow, in_text, static_cast<int32_t>(in_length), in_encoding);
    if (narrow.Get() == nullptr) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    // The holder's last byte is the terminator the narrowing adds.
    return ReadHexIntoSqlData(narrow.Get(), narrow.GetLength() - 1, io_target);
}

}  // namespace

AutoPtr<ConversionResult> CharToBinaryCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    const int64_t length = in_source.GetLength();
    const int64_t kept = std::min(length, ConversionFrame::GetRoom(io_target));
    if (kept > 0) {
        std::memcpy(io_target.GetBuffer(), in_source.GetBuffer(), static_cast<size_t>(kept));
    }
    io_target.SetConvertedLength(length);
    io_target.SetLength(kept);
    return kept < length ? ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN) : nullptr;
}

AutoPtr<ConversionResult> CharToBinaryCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    const SqlTypeMetadata& metadata = *in_source.GetMetadata();
    return ReadTextIntoSqlData(in_source.GetBuffer(), in_source.GetLength(), metadata.IsWideCharacter(),
                               metadata.GetEncoding(), io_target);
}

AutoPtr<ConversionResult> CharToBinaryCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    const int64_t length = ConversionFrame::GetInputLength(in_source);
    if (length < 0) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    return ReadTextIntoSqlData(in_source.GetBuffer(), length, in_source.GetMetadata().IsWideCharacter(),
                               orvex_wstring::GetDriverManagerEncoding(), io_target);
}

}  // namespace Orvex::Support
