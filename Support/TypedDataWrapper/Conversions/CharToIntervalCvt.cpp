#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"

#include <climits>
#include <cstring>
#include <utility>

#include <sqlext.h>

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/ConvertToNarrowCharBuffer.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFieldArithmetic.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

namespace {

constexpr uint32_t kMaxLeadingDigits = 9;
constexpr uint32_t kMaxTrailingDigits = 2;
constexpr uint32_t kMaxFractionDigits = 9;
constexpr uint64_t kMaxLeadingValue = 999999999;

bool CharToIntervalCvtIsDigit(char in_char) {
    return in_char >= '0' && in_char <= '9';
}

AutoPtr<ConversionResult> InvalidText() {
    return ConversionResult::CreateInvalidCharValForCast();
}

// The part of the text the readers look at: after the sign, before the trailing blanks.
struct Span {
    const char* Text;
    size_t Position;
    size_t End;
    bool IsNegative;
};

bool TrimSignAndBlanks(const char* in_text, size_t in_length, Span& out_span) {
    out_span.Text = in_text;
    out_span.IsNegative = in_length > 0 && in_text[0] == '-';
    out_span.Position = out_span.IsNegative ? 1 : 0;
    out_span.End = in_length;
    while (out_span.End > out_span.Position && in_text[out_span.End - 1] == ' ') {
        --out_span.End;
    }
    return out_span.End > out_span.Position;
}

// Reads at most in_maxDigits digits at the span's position; tells whether more digits follow.
uint32_t ReadDigits(Span& io_span, uint32_t in_maxDigits, uint32_t& out_count, bool& out_moreDigits) {
    uint32_t value = 0;
    out_count = 0;
    while (io_span.Position < io_span.End && CharToIntervalCvtIsDigit(io_span.Text[io_span.Position]) &&
           out_count < in_maxDigits) {
        value = value * 10 + static_cast<uint32_t>(io_span.Text[io_span.Position] - '0');
        ++io_span.Position;
        ++out_count;
    }
    out_moreDigits =
        io_span.Position < io_span.End && CharToIntervalCvtIsDigit(io_span.Text[io_span.Position]);
    return value;
}

IntervalUnit FindFirstField(const Span& in_span, bool& out_valid) {
    out_valid = true;
    size_t position = in_span.Position;
    while (position < in_span.End && CharToIntervalCvtIsDigit(in_span.Text[position])) {
        ++position;
    }
    if (position == in_span.End || in_span.Text[position] == ' ') {
        return INTERVAL_UNIT_DAY;
    }
    if (in_span.Text[position] == '.') {
        return INTERVAL_UNIT_SECOND;
    }
    if (in_span.Text[position] == ':') {
        ++position;
        while (position < in_span.End && CharToIntervalCvtIsDigit(in_span.Text[position])) {
            ++position;
        }
        return position < in_span.End && in_span.Text[position] == '.' ? INTERVAL_UNIT_MINUTE
                                                                       : INTERVAL_UNIT_HOUR;
    }
    out_valid = false;
    return INTERVAL_UNIT_DAY;
}

// The day-second text folded into the target's fields. Trailing fields are carried through one total
// of seconds, so «0 23:60» is exactly one day and not a day's worth of dropped parts.
bool FoldDaySecond(const CharToIntervalCvt::DaySecondFields& in_read, const IntervalKindInfo& in_kind,
                   IntervalFields& out_fields) {
    out_fields = IntervalFields();
    out_fields.IsNegative = in_read.IsNegative;
    if (in_read.FieldCount == 1 && in_read.FirstField == INTERVAL_UNIT_DAY) {
        // A lone number always lands in the target's leading field.
        out_fields.Units[in_kind.Leading] = in_read.Day;
        return false;
    }
    uint64_t day = in_read.Day;
    uint64_t hour = in_read.Hour;
    uint64_t minute = in_read.Minute;
    uint64_t second = in_read.Second;
    const bool isHourFirstPair = in_read.FieldCount == 2 && in_read.FirstField == INTERVAL_UNIT_HOUR;
    if (isHourFirstPair && in_kind.Leading >= INTERVAL_UNIT_MINUTE && in_kind.HasSeconds()) {
        // «A:B» means minutes and seconds to MINUTE TO SECOND and SECOND; a MINUTE has no second
        // field for B, so there it stays hours and minutes.
        second = minute;
        minute = hour;
        hour = 0;
    }
    // At most 999999999 days plus two-digit trailing fields: far below 2^64.
    const uint64_t total = ((day * 24 + hour) * 60 + minute) * 60 + second;
    uint64_t rest = total;
    for (int unit = in_kind.Leading; unit <= in_kind.Last; ++unit) {
        const uint64_t size = IntervalKindInfo::GetUnitSize(static_cast<IntervalUnit>(unit));
        out_fields.Units[unit] = rest / size;
        rest %= size;
    }
    if (in_kind.HasSeconds()) {
        out_fields.Fraction = in_read.Fraction;
        return false;
    }
    return rest != 0 || in_read.Fraction != 0;
}

bool FoldYearMonth(const CharToIntervalCvt::YearMonthFields& in_read, const IntervalKindInfo& in_kind,
                   IntervalFields& out_fields) {
    out_fields = IntervalFields();
    out_fields.IsNegative = in_read.IsNegative;
    if (in_kind.Leading == INTERVAL_UNIT_MONTH) {
        // A single number is already months; «Y-M» counts years first.
        out_fields.Units[INTERVAL_UNIT_MONTH] =
            in_read.IsSingleField ? in_read.Years : uint64_t{in_read.Years} * 12 + in_read.Months;
        return false;
    }
    out_fields.Units[INTERVAL_UNIT_YEAR] = in_read.Years;
    if (in_kind.HasUnit(INTERVAL_UNIT_MONTH)) {
        out_fields.Units[INTERVAL_UNIT_MONTH] = in_read.Months;
        return false;
    }
    // YEAR refuses any month part, a zero one included.
    return !in_read.IsSingleField;
}

}  // namespace

AutoPtr<ConversionResult> CharToIntervalCvt::ParseCharToDaySecond(const char* in_text, size_t in_length,
                                                                  int16_t in_precision,
                                                                  DaySecondFields& out_fields) {
    out_fields = DaySecondFields();
    Span span;
    if (!TrimSignAndBlanks(in_text, in_length, span)) {
        return InvalidText();
    }
    out_fields.IsNegative = span.IsNegative;
    bool valid = false;
    const IntervalUnit first = FindFirstField(span, valid);
    if (!valid) {
        return InvalidText();
    }
    out_fields.FirstField = first;
    constexpr char kSeparators[] = {' ', ':', ':', '.'};
    uint32_t* const slots[] = {&out_fields.Day, &out_fields.Hour, &out_fields.Minute, &out_fields.Second};
    for (int unit = first; unit <= INTERVAL_UNIT_SECOND; ++unit) {
        if (span.Position >= span.End || !CharToIntervalCvtIsDigit(span.Text[span.Position])) {
            return InvalidText();
        }
        const bool isFirst = unit == first;
        uint32_t count = 0;
        bool moreDigits = false;
        const uint32_t value =
            ReadDigits(span, isFirst ? kMaxLeadingDigits : kMaxTrailingDigits, count, moreDigits);
        if (moreDigits) {
            return isFirst ? ConversionResult::CreateIntervalFieldOverflow(GetRangeSide(span.IsNegative))
                           : InvalidText();
        }
        *slots[unit - INTERVAL_UNIT_DAY] = value;
        ++out_fields.FieldCount;
        if (span.Position == span.End) {
            return nullptr;
        }
        if (span.Text[span.Position] != kSeparators[unit - INTERVAL_UNIT_DAY]) {
            return InvalidText();
        }
        ++span.Position;
        if (span.Position == span.End) {
            return nullptr;
        }
    }
    if (!CharToIntervalCvtIsDigit(span.Text[span.Position])) {
        return InvalidText();
    }
    uint32_t digits = 0;
    bool moreDigits = false;
    const uint32_t fraction = ReadDigits(span, kMaxFractionDigits, digits, moreDigits);
    if (span.Position < span.End) {
        for (size_t position = span.Position; position < span.End; ++position) {
            if (!CharToIntervalCvtIsDigit(span.Text[position])) {
                return InvalidText();
            }
        }
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    ++out_fields.FieldCount;
    out_fields.FractionDigits = static_cast<uint8_t>(digits);
    const int16_t precision = ClampFractionalPrecision(in_precision);
    out_fields.Fraction =
        digits < static_cast<uint32_t>(precision)
            ? static_cast<uint32_t>(fraction * GetPowerOfTen(static_cast<uint32_t>(precision) - digits))
            : fraction;
    return nullptr;
}

AutoPtr<ConversionResult> CharToIntervalCvt::ParseCharToYearMonth(const char* in_text, size_t in_length,
                                                                  YearMonthFields& out_fields) {
    out_fields = YearMonthFields();
    Span span;
    if (!TrimSignAndBlanks(in_text, in_length, span)) {
        return InvalidText();
    }
    out_fields.IsNegative = span.IsNegative;
    if (!CharToIntervalCvtIsDigit(span.Text[span.Position])) {
        return InvalidText();
    }
    uint32_t count = 0;
    bool moreDigits = false;
    out_fields.Years = ReadDigits(span, kMaxLeadingDigits, count, moreDigits);
    if (moreDigits) {
        return ConversionResult::CreateIntervalFieldOverflow(GetRangeSide(span.IsNegative));
    }
    if (span.Position == span.End) {
        out_fields.IsSingleField = true;
        return nullptr;
    }
    if (span.Text[span.Position] != '-') {
        return InvalidText();
    }
    ++span.Position;
    if (span.Position == span.End || !CharToIntervalCvtIsDigit(span.Text[span.Position])) {
        return InvalidText();
    }
    out_fields.Months = ReadDigits(span, kMaxTrailingDigits, count, moreDigits);
    if (span.Position != span.End || out_fields.Months > 11) {
        return InvalidText();
    }
    return nullptr;
}

namespace {

// Wide text becomes one byte per code unit; a text that cannot is no interval text.
bool NarrowWideText(const char* in_bytes, size_t in_byteLength, EncodingType in_encoding,
                    const char*& out_text, size_t& out_length, AutoArrayPtr<char>& io_scratch) {
    if (in_byteLength > static_cast<size_t>(INT32_MAX)) {
        return false;
    }
    ConvertToNarrowCharBuffer(io_scratch, in_bytes, static_cast<int32_t>(in_byteLength), in_encoding);
    if (io_scratch.Get() == nullptr) {
        return false;
    }
    out_text = io_scratch.Get();
    out_length = in_byteLength / static_cast<size_t>(EncodingInfo::GetNumBytesInCodeUnit(in_encoding));
    return true;
}

}  // namespace

bool CharToIntervalCvt::GetSqlText(SqlData& in_source, const char*& out_text, size_t& out_length,
                                   AutoArrayPtr<char>& io_scratch) {
    const SqlTypeMetadata& metadata = *in_source.GetMetadata();
    const auto* bytes = static_cast<const char*>(in_source.GetBuffer());
    const size_t length = bytes == nullptr ? 0 : in_source.GetLength();
    const int16_t type = metadata.GetSqlType();
    if (type == SQL_WCHAR || type == SQL_WVARCHAR || type == SQL_WLONGVARCHAR) {
        return NarrowWideText(bytes, length, metadata.GetEncoding(), out_text, out_length, io_scratch);
    }
    out_text = bytes;
    out_length = length;
    return true;
}

bool CharToIntervalCvt::GetCText(const SqlCData& in_source, const char*& out_text, size_t& out_length,
                                 AutoArrayPtr<char>& io_scratch) {
    const char* bytes = reinterpret_cast<const char*>(in_source.GetBuffer());
    const bool isWide = in_source.GetMetadata().GetCType() == SQL_C_WCHAR;
    const int64_t length = ConversionFrame::GetInputLength(in_source);
    if (length < 0) {
        return false;
    }
    if (isWide) {
        return NarrowWideText(bytes, static_cast<size_t>(length), orvex_wstring::GetDriverManagerEncoding(),
                              out_text, out_length, io_scratch);
    }
    out_text = bytes;
    out_length = static_cast<size_t>(length);
    return true;
}

AutoPtr<ConversionResult> CharToIntervalCvt::Convert(const char* in_text, size_t in_length,
                                                     const IntervalKindInfo& in_kind,
                                                     uint64_t in_leadingPrecision, int16_t in_precision,
                                                     void* out_sqlValue, void* out_cStruct) {
    const int16_t precision = ClampFractionalPrecision(in_precision);
    IntervalFields fields;
    bool dropped = false;
    uint32_t fractionDigits = 0;
    if (in_kind.IsYearMonth()) {
        YearMonthFields read;
        if (AutoPtr<ConversionResult> result = ParseCharToYearMonth(in_text, in_length, read)) {
            return result;
        }
        dropped = FoldYearMonth(read, in_kind, fields);
    } else {
        DaySecondFields read;
        if (AutoPtr<ConversionResult> result =
                ParseCharToDaySecond(in_text, in_length, in_kind.HasSeconds() ? precision : 0, read)) {
            return result;
        }
        dropped = FoldDaySecond(read, in_kind, fields);
        fractionDigits = read.FractionDigits;
    }

    const bool toC = out_cStruct != nullptr;
    AutoPtr<ConversionResult> pending;
    if (dropped) {
        if (!toC) {
            return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
        }
        pending = ConversionResult::CreateFractionalTrunc(GetTruncationSide(fields.IsNegative));
    }
    const uint64_t leading = fields.Units[in_kind.Leading];
    if (!FitsLeadingPrecision(leading, in_leadingPrecision)) {
        return ConversionResult::CreateIntervalFieldOverflow(GetRangeSide(fields.IsNegative));
    }
    if (leading > kMaxLeadingValue) {
        return InvalidText();
    }
    if (in_kind.HasSeconds() && fractionDigits > static_cast<uint32_t>(precision)) {
        // Only dropped digits that are not zero lose anything: «1.50» at precision 1 is exact.
        AutoPtr<ConversionResult> lost = RescaleFraction(
            fields.Fraction, static_cast<int16_t>(fractionDigits), precision, fields.IsNegative);
        if (pending == nullptr) {
            pending = std::move(lost);
        }
    }
    if (toC) {
        fields.StoreCStruct(in_kind, out_cStruct);
    } else {
        fields.StoreSqlValue(in_kind, out_sqlValue);
    }
    return pending;
}

}  // namespace Orvex::Support
