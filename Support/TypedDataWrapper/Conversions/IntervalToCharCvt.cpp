#include "Support/TypedDataWrapper/Conversions/IntervalToCharCvt.h"

#include <cstring>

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

constexpr char kOperation[] = "IntervalToCharCvt::Convert";
constexpr uint64_t kMaxLeading = 999999999;
// Padding never asks for more digits than a leading field can have.
constexpr uint64_t kMaxLeadingPrecision = 9;

// The largest value of each unit below a leading field.
constexpr uint64_t kTrailingLimits[INTERVAL_UNIT_COUNT] = {0, 11, 0, 23, 59, 59};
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
            IntervalToCharCvt::Format(in_kind, in_fields, in_leadingPrecision, in_precision, text, length)) {
        return result;
    }
    CopyWStringToSqlData(orvex_wstring(text, static_cast<int32_t>(length)), io_target);
    return nullptr;
}

}  // namespace

AutoPtr<ConversionResult> IntervalToCharCvt::Format(const IntervalKindInfo& in_kind,
                                                    const IntervalFields& in_fields,
                                                    uint64_t in_leadingPrecision, int16_t in_precision,
                                                    char* out_text, size_t& out_length) {
    const uint64_t leading = in_fields.Units[in_kind.Leading];
    if (leading > kMaxLeading) {
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    for (int unit = in_kind.Leading + 1; unit <= in_kind.Last; ++unit) {
        if (in_fields.Units[unit] > kTrailingLimits[unit]) {
            return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
        }
    }
    const int16_t precision = ClampFractionalPrecision(in_precision);
    // A fraction of 10^p or more is not a fraction at this precision: cutting it to p digits would
    // write another value.
    if (in_kind.HasSeconds() && in_fields.Fraction >= GetPowerOfTen(static_cast<uint32_t>(precision))) {
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    if (!FitsLeadingPrecision(leading, in_leadingPrecision)) {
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

AutoPtr<ConversionResult> IntervalToCharCvt::Convert(SqlCData& in_source, SqlData& io_target) {
    if (in_source.IsNull()) {
        io_target.SetNull(true);
        return nullptr;
    }
    io_target.SetNull(false);
    const SqlCTypeMetadata& metadata = in_source.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::Get(metadata.GetTDWType(), kOperation);
    const uint8_t* buffer = in_source.GetBuffer();
    if (buffer == nullptr) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    IntervalFields fields;
    fields.LoadCStruct(kind, buffer);
    return Write(kind, fields, metadata.GetLength(), metadata.GetPrecision(), io_target);
}

AutoPtr<ConversionResult> IntervalToCharCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (in_source.IsNull()) {
        io_target.SetNull(true);
        return nullptr;
    }
    io_target.SetNull(false);
    const SqlTypeMetadata& metadata = *in_source.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::Get(metadata.GetTDWType(), kOperation);
    IntervalFields fields;
    fields.LoadSqlValue(kind, in_source.GetBuffer());
    return Write(kind, fields, metadata.GetLength(), kind.HasSeconds() ? metadata.GetPrecision() : 0,
                 io_target);
}

}  // namespace Orvex::Support
