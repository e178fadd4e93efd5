#include "Support/TypedDataWrapper/Conversions/CharToDatetimeParser.h"

#include <cstring>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

struct Clause {
    const char* prefix;
    size_t prefixLength;
    // A text opening with "{" counts as a clause only when longer than this.
    size_t threshold;
};

constexpr Clause kDateClause{"{d '", 4, 15};
constexpr Clause kTimeClause{"{t '", 4, 13};
constexpr Clause kTimestampClause{"{ts '", 5, 25};
constexpr Clause kGuidClause{"{guid '", 7, 44};

// Text that is no literal at all: a parameter gets 22018, a value from the data source 22003.
AutoPtr<ConversionResult> NotALiteral(bool in_fromApplication) {
    return in_fromApplication ? ConversionResult::CreateInvalidCharValForCast()
                              : ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
}

AutoPtr<ConversionResult> LostDigits(bool in_fromApplication) {
    return in_fromApplication ? ConversionResult::CreateDatetimeFieldOverflow()
                              : ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE);
}

// Trims blanks (only the space character) and unwraps the reader's own escape clause. Returns a
// result when the text is empty or a clause of another shape; otherwise io_text/io_length are the
// bare text.
AutoPtr<ConversionResult> Unwrap(const Clause& in_clause, bool in_fromApplication, const char*& io_text,
                                 size_t& io_length) {
    while (io_length > 0 && io_text[0] == ' ') {
        ++io_text;
        --io_length;
    }
    while (io_length > 0 && io_text[io_length - 1] == ' ') {
        --io_length;
    }
    if (io_length == 0) {
        return NotALiteral(in_fromApplication);
    }
    if (io_text[0] != '{' || io_length <= in_clause.threshold) {
        return nullptr;
    }
    // The threshold exceeds prefix and suffix together, so both comparisons stay inside the text.
    if (std::memcmp(io_text, in_clause.prefix, in_clause.prefixLength) != 0 ||
        io_text[io_length - 2] != '\'' || io_text[io_length - 1] != '}') {
        return NotALiteral(in_fromApplication);
    }
    io_text += in_clause.prefixLength;
    io_length -= in_clause.prefixLength + 2;
    return nullptr;
}

bool ReadTimestamp(const char* in_text, size_t in_length, TDWTimestamp& out_value) {
    out_value = TDWTimestamp();
    out_value.Parse(in_text, in_length, false);
    return out_value.IsValid();
}

}  // namespace

AutoPtr<ConversionResult> CharToDatetimeParser::ParseCharToDate(const char* in_text, size_t in_length,
                                                                bool in_fromApplication, TDWDate& out_value,
                                                                bool& out_stored) {
    out_stored = false;
    if (AutoPtr<ConversionResult> result = Unwrap(kDateClause, in_fromApplication, in_text, in_length)) {
        return result;
    }
    TDWTimestamp read;
    if (!ReadTimestamp(in_text, in_length, read)) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    // A time alone would have been completed with today's date; a date needs its own date part.
    const size_t dash = read.Year < 0 ? 5 : 4;
    if (in_length <= dash || in_text[dash] != '-') {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    out_value.Year = read.Year;
    out_value.Month = read.Month;
    out_value.Day = read.Day;
    out_stored = true;
    if (read.Hour != 0 || read.Minute != 0 || read.Second != 0 || read.Fraction != 0) {
        return LostDigits(in_fromApplication);
    }
    return nullptr;
}

AutoPtr<ConversionResult> CharToDatetimeParser::ParseCharToTime(const char* in_text, size_t in_length,
                                                                bool in_fromApplication, int16_t in_precision,
                                                                TDWTime& out_value, bool& out_stored) {
    out_stored = false;
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(in_precision)) {
        return invalid;
    }
    if (AutoPtr<ConversionResult> result = Unwrap(kTimeClause, in_fromApplication, in_text, in_length)) {
        return result;
    }
    TDWTimestamp read;
    if (!ReadTimestamp(in_text, in_length, read)) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    if (read.Hour == 0 && read.Minute == 0 && read.Second == 0 &&
        std::memchr(in_text, ':', in_length) == nullptr) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    out_value.Hour = read.Hour;
    out_value.Minute = read.Minute;
    out_value.Second = read.Second;
    out_value.Fraction = read.Fraction;
    out_stored = true;
    // Trailing zeros beyond the precision lose nothing, so only non-zero dropped digits count.
    const uint32_t cut = DatetimeTextWriter::CutFraction(read.Fraction, in_precision);
    if (cut == read.Fraction) {
        return nullptr;
    }
    if (!in_fromApplication) {
        out_value.Fraction = cut;
    }
    return LostDigits(in_fromApplication);
}

AutoPtr<ConversionResult> CharToDatetimeParser::ParseCharToTimestamp(const char* in_text, size_t in_length,
                                                                     bool in_fromApplication,
                                                                     int16_t in_precision,
                                                                     TDWTimestamp& out_value,
                                                                     bool& out_stored) {
    out_stored = false;
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(in_precision)) {
        return invalid;
    }
    if (AutoPtr<ConversionResult> result = Unwrap(kTimestampClause, in_fromApplication, in_text, in_length)) {
        return result;
    }
    TDWTimestamp read;
    if (!ReadTimestamp(in_text, in_length, read)) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    out_value = read;
    out_stored = true;
    const uint32_t cut = DatetimeTextWriter::CutFraction(read.Fraction, in_precision);
    if (cut == read.Fraction) {
        return nullptr;
    }
    if (!in_fromApplication) {
        out_value.Fraction = cut;
    }
    return LostDigits(in_fromApplication);
}

AutoPtr<ConversionResult> CharToDatetimeParser::ParseCharToGuid(const char* in_text, size_t in_length,
                                                                bool in_fromApplication, TDWGuid& out_value,
                                                                bool& out_stored) {
    out_stored = false;
    if (AutoPtr<ConversionResult> result = Unwrap(kGuidClause, in_fromApplication, in_text, in_length)) {
        return result;
    }
    TDWGuid read;
    read.Parse(in_text, in_length, false);
    if (!read.HasValue) {
        return NotALiteral(in_fromApplication);
    }
    out_value = read;
    out_stored = true;
    return nullptr;
}

}  // namespace Orvex::Support
