// CharToIntervalCvt: reads the bare field text of an interval («-1 12:30:45.5», «3-11») into any of the
// thirteen interval kinds; the converter objects of both directions delegate here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/AutoArrayPtr.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

struct IntervalKindInfo;
class SqlCData;
class SqlData;

class CharToIntervalCvt {
public:
    struct DaySecondFields {
        uint32_t Day = 0;
        uint32_t Hour = 0;
        uint32_t Minute = 0;
        uint32_t Second = 0;
        // Units of 10^-p for the precision the reader was given once the text has fewer digits than
        // p; the digits as written otherwise.
        uint32_t Fraction = 0;
        // 2 day, 3 hour, 4 minute, 5 second: the IntervalUnit the text starts with.
        uint8_t FirstField = 0;
        // Fields read, the fraction counted.
        uint8_t FieldCount = 0;
        uint8_t FractionDigits = 0;
        bool IsNegative = false;
    };

    struct YearMonthFields {
        uint32_t Years = 0;
        uint32_t Months = 0;
        bool IsSingleField = false;
        bool IsNegative = false;
    };

    // Both readers stop at in_length and need no terminator; a text they refuse gives its result and
    // leaves out_fields undefined. in_precision is 0 to 9.
    static AutoPtr<ConversionResult> ParseCharToDaySecond(const char* in_text, size_t in_length,
                                                          int16_t in_precision, DaySecondFields& out_fields);
    static AutoPtr<ConversionResult> ParseCharToYearMonth(const char* in_text, size_t in_length,
                                                          YearMonthFields& out_fields);

    // The text of a character cell or of an application's character parameter, narrowed when it is
    // wide (then held in io_scratch). False when it cannot be read as interval text: a wide code unit
    // without an 8-bit form, or a parameter length that ConversionFrame::GetInputLength refuses.
    static bool GetSqlText(SqlData& in_source, const char*& out_text, size_t& out_length,
                           AutoArrayPtr<char>& io_scratch);
    static bool GetCText(const SqlCData& in_source, const char*& out_text, size_t& out_length,
                         AutoArrayPtr<char>& io_scratch);

    // Reads the text into in_kind at the given precisions (the fractional one already within 0 to 9)
    // and writes it either as the SQL-side value at out_sqlValue or, when out_cStruct is given, into
    // the application's interval structure there. A C target keeps a value whose smaller parts were
    // dropped and warns; a SQL target refuses it. Nothing is written when an error is returned.
    static AutoPtr<ConversionResult> Convert(const char* in_text, size_t in_length,
                                             const IntervalKindInfo& in_kind, uint64_t in_leadingPrecision,
                                             int16_t in_precision, void* out_sqlValue, void* out_cStruct);
};

}  // namespace Orvex::Support
