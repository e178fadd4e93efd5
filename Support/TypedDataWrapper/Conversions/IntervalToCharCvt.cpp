#include "Support/TypedDataWrapper/Conversions/IntervalToCharCvt.h"

#include <cstring>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFieldArithmetic.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/CopyWStringToSqlData.h"
#include "Support/TypedDataWrapper/FormatIntervalLeadingField.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

namespace {

constexpr char kIntervalToCharCvtOperation[] = "IntervalToCharCvt::Convert";
constexpr uint64_t kMaxLeading = 999999999;
// Padding never asks for more digits than a leading field can have.
constexpr uint64_t kMaxLeadingPrecision = 9;

// The largest value of each unit below a leading field.
constexpr uint64_t kTrailingLimits[INTERVAL_UNIT_COUNT] = {0, 11, 0, 23, 59, 59};
constexpr uint64_t kTwoDigitLimit = 99;
// The separator written before each unit when it is not the leading one.
constexpr char kSeparators[INTERVAL_UNIT_COUNT] = {0, '-', 0, ' ', ':', ':'};

void WriteDigits(uint64_t in_value, uint32_t in_width, char* out_text) {
    for (uint32_t index = in_width; index > 0; --index) {
        out_text[index - 1] = static_cast<char>('0' + in_value % 10);
        in_value /= 10;
    }
}

AutoPtr<ConversionResult> Write(const IntervalKindInfo& in_kind, const IntervalFields& in_fields,
                                uint64_t in_leadingPrecision, int16_t in_precision, SqlData& io_target) {
    char text[IntervalToCharCvt::MAX_TEXT_LENGTH + 1];
    size_t length = 0;
    if (AutoPtr<ConversionResult> result =
            IntervalToCharCvt::Format(in_kind, in_fields, in_leadingPrecision, in_precision,
                                      IntervalToCharCvt::Check::Validate, text, length)) {
        return result;
    }
    CopyWStringToSqlData(orvex_wstring(text, static_cast<int32_t>(length)), io_target);
    // The cell holds the text without a terminator, so the value is exactly as long as the cell.
    io_target.SetFullLength(io_target.GetLength());
    return nullptr;
}

// False when the cell is too small for its kind's value: a cell of another type was handed over.
bool LoadCell(const IntervalKindInfo& in_kind, SqlData& in_source, IntervalFields& out_fields) {
    if (in_source.GetLength() < in_kind.SqlValueLength) {
        return false;
    }
    out_fields.LoadSqlValue(in_kind, in_source.GetBuffer());
    return true;
}

}  // namespace

AutoPtr<ConversionResult> IntervalToCharCvt::Format(const IntervalKindInfo& in_kind,
                                                    const IntervalFields& in_fields,
                                                    uint64_t in_leadingPrecision, int16_t in_precision,
                                                    Check in_check, char* out_text, size_t& out_length) {
    const uint64_t leading = in_fields.Units[in_kind.Leading];
    if (leading > kMaxLeading) {
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    const bool validate = in_check == Check::Validate;
    for (int unit = in_kind.Leading + 1; unit <= in_kind.Last; ++unit) {
        if (in_fields.Units[unit] > (validate ? kTrailingLimits[unit] : kTwoDigitLimit)) {
            return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
        }
    }
    const int16_t precision = ClampFractionalPrecision(in_precision);
    // A fraction of 10^p or more is not a fraction at this precision: cutting it to p digits would
    // write another value.
    if (in_kind.HasSeconds() && in_fields.Fraction >= GetPowerOfTen(static_cast<uint32_t>(precision))) {
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    if (validate && !FitsLeadingPrecision(leading, in_leadingPrecision)) {
        return ConversionResult::CreateInvalidLeadingPrecision();
    }

    // The leading field, right-aligned with its sign in a buffer of its own.
    char leadingText[kMaxLeadingPrecision + 3];
    const uint64_t padding =
        in_leadingPrecision < kMaxLeadingPrecision ? in_leadingPrecision : kMaxLeadingPrecision;
    const char* start = FormatIntervalLeadingField(static_cast<uint32_t>(leading), in_fields.IsNegative,
                                                   padding, leadingText, sizeof(leadingText));
    size_t length = std::strlen(start);
    std::memcpy(out_text, start, length);
    for (int unit = in_kind.Leading + 1; unit <= in_kind.Last; ++unit) {
        out_text[length++] = kSeparators[unit];
        WriteDigits(in_fields.Units[unit], 2, out_text + length);
        length += 2;
    }
    if (in_kind.HasSeconds() && precision > 0) {
        out_text[length++] = '.';
        WriteDigits(in_fields.Fraction, static_cast<uint32_t>(precision), out_text + length);
        length += static_cast<size_t>(precision);
    }
    out_text[length] = '\0';
    out_length = length;
    return nullptr;
}

AutoPtr<ConversionResult> IntervalToCharCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    const SqlCTypeMetadata& metadata = in_source.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::Get(metadata.GetTDWType(), kIntervalToCharCvtOperation);
    IntervalFields fields;
    fields.LoadCStruct(kind, in_source.GetBuffer());
    return Write(kind, fields, metadata.GetLength(), metadata.GetPrecision(), io_target);
}

AutoPtr<ConversionResult> IntervalToCharCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    const SqlTypeMetadata& metadata = *in_source.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::Get(metadata.GetTDWType(), kIntervalToCharCvtOperation);
    IntervalFields fields;
    if (!LoadCell(kind, in_source, fields)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    return Write(kind, fields, metadata.GetLength(), kind.HasSeconds() ? metadata.GetPrecision() : 0,
                 io_target);
}

AutoPtr<ConversionResult> IntervalToCharCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    const SqlTypeMetadata& metadata = *in_source.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::Get(metadata.GetTDWType(), kIntervalToCharCvtOperation);
    IntervalFields fields;
    if (!LoadCell(kind, in_source, fields)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    const int16_t precision = kind.HasSeconds() ? ClampFractionalPrecision(metadata.GetPrecision()) : 0;
    char text[MAX_TEXT_LENGTH + 1];
    size_t length = 0;
    if (AutoPtr<ConversionResult> result =
            Format(kind, fields, metadata.GetLength(), precision, Check::Writable, text, length)) {
        return result;
    }
    const int32_t count = static_cast<int32_t>(length);
    const int64_t width = EncodingInfo::GetNumBytesInCodeUnit(io_target.GetMetadata().GetEncoding());
    const int64_t room = ConversionFrame::GetRoom(io_target);
    if ((count + 1) * width <= room || precision == 0) {
        return ConversionFrame::WriteValueText(text, count, io_target);
    }
    // Only fraction digits may go, and the point with the last of them: whatever precedes the point is
    // the value itself.
    const int64_t wholeCount = count - 1 - precision;
    int64_t kept = room / width - 1;
    if (kept < wholeCount) {
        io_target.SetConvertedLength(count * width);
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    if (kept == wholeCount + 1) {
        kept = wholeCount;
    }
    if (AutoPtr<ConversionResult> failed =
            ConversionFrame::WriteValueText(text, static_cast<int32_t>(kept), io_target)) {
        return failed;
    }
    io_target.SetConvertedLength(count * width);
    return ConversionResult::CreateFractionalTrunc(GetTruncationSide(fields.IsNegative));
}

}  // namespace Orvex::Support
