#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"

#include <limits>
#include <string>

#include "Support/EncodingInfo.h"
#include "Support/IStringConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

namespace {

// ASCII is one code unit per character, of the same value, in these.
bool HoldsAsciiAsCodeUnits(EncodingType in_encoding) {
    return EncodingInfo::IsAsciiCompatible(in_encoding) || in_encoding == ENC_UTF16_LE ||
           in_encoding == ENC_UTF16_BE || in_encoding == ENC_UTF32_LE || in_encoding == ENC_UTF32_BE;
}

// Sets both lengths to in_length; false when the cell could not take it.
bool Size(SqlData& io_target, uint64_t in_length) {
    io_target.SetFullLength(in_length);
    if (in_length > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    io_target.SetLength(static_cast<uint32_t>(in_length));
    return io_target.GetLength() >= in_length && (in_length == 0 || io_target.GetBuffer() != nullptr);
}

bool WriteThroughCodePage(const char* in_text, int32_t in_count, EncodingType in_encoding,
                          SqlData& io_target) {
    const std::u16string units(in_text, in_text + in_count);
    const orvex_wstring text(units);
    IStringConverter& converter = ConversionFrame::GetStringConverter();
    const int32_t length = converter.GetConvertedLength(text, in_encoding);
    if (!Size(io_target, static_cast<uint64_t>(length))) {
        return true;
    }
    bool truncated = false;
    return converter.ConvertFromWString(text, io_target.GetBuffer(), length, in_encoding, truncated) !=
               length ||
           truncated;
}

}  // namespace

bool WriteNarrowTextToSqlData(const char* text, int32_t count, SqlData& target) {
    if (count < 0) {
        return false;
    }
    const EncodingType encoding = target.GetMetadata()->GetEncoding();
    if (!HoldsAsciiAsCodeUnits(encoding)) {
        return WriteThroughCodePage(text, count, encoding, target);
    }
    const uint64_t width = static_cast<uint64_t>(EncodingInfo::GetNumBytesInCodeUnit(encoding));
    const uint64_t length = static_cast<uint64_t>(count) * width;
    // The widening ends with a zero code unit: the cell grows by one unit for it, which then stays
    // outside the value.
    if (!Size(target, length + width)) {
        target.SetFullLength(length);
        return true;
    }
    const bool widened = ConversionFrame::GetStringConverter().WidenBytes(
        text, count, target.GetBuffer(), static_cast<int32_t>(length + width), encoding);
    Size(target, length);
    return !widened;
}

}  // namespace Orvex::Support
