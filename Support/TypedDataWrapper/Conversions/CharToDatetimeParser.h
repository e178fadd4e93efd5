// CharToDatetimeParser: reads date, time, timestamp and GUID text, bare or as an ODBC escape clause,
// and chooses the conversion result by where the text came from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class TDWDate;
class TDWGuid;
class TDWTime;
class TDWTimestamp;

class CharToDatetimeParser {
public:
    CharToDatetimeParser() = delete;

    // Each reader takes 8-bit text of in_length characters (not NUL-terminated) and never reads past
    // it. in_fromApplication: the text is an application's parameter, whose lost digits are errors
    // rather than warnings. out_stored tells whether the value was written (also with a warning or
    // with an error that leaves the value in place); the value is untouched otherwise.
    static AutoPtr<ConversionResult> ParseCharToDate(const char* in_text, size_t in_length,
                                                     bool in_fromApplication, TDWDate& out_value,
                                                     bool& out_stored);
    // in_precision: the fraction digits the target keeps, 0 to 9 (HY104 otherwise).
    static AutoPtr<ConversionResult> ParseCharToTime(const char* in_text, size_t in_length,
                                                     bool in_fromApplication, int16_t in_precision,
                                                     TDWTime& out_value, bool& out_stored);
    static AutoPtr<ConversionResult> ParseCharToTimestamp(const char* in_text, size_t in_length,
                                                          bool in_fromApplication, int16_t in_precision,
                                                          TDWTimestamp& out_value, bool& out_stored);
    static AutoPtr<ConversionResult> ParseCharToGuid(const char* in_text, size_t in_length,
                                                     bool in_fromApplication, TDWGuid& out_value,
                                                     bool& out_stored);
};

}  // namespace Orvex::Support
