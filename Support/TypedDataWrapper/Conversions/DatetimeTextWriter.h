// DatetimeTextWriter: writes date, time, timestamp and GUID text into cells and application buffers,
// byte for byte or widened into code units, with the shortening rules of fractional seconds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

class DatetimeTextWriter {
public:
    DatetimeTextWriter() = delete;

    // Room for the longest text, "-YYYY-MM-DD hh:mm:ss.fffffffff", and the longest GUID, with a NUL.
    static constexpr size_t kMaxTextLength = 40;

    // Returns the characters written, 10 or 11; no NUL. A year outside -9999 to 9999 or a month or
    // day above 99 throws NumberConversionInvalidDataException "NumToStrConvFailed".
    static size_t FormatDate(char* out_text, int16_t in_year, uint16_t in_month, uint16_t in_day);
    // "hh:mm:ss", 8 characters; a field above 99 throws as FormatDate does.
    static size_t FormatClock(char* out_text, uint16_t in_hour, uint16_t in_minute, uint16_t in_second);

    // The text must fit whole; otherwise NumericValOutOfRange with range side 2 and nothing written,
    // the lengths already set. A cell always gets the text in its own encoding
    // (WriteNarrowTextToSqlData: no terminator in its length), whatever in_widening says; an
    // application buffer gets it byte for byte or, when widening, in the driver manager's wide
    // encoding, and a terminator after it.
    static AutoPtr<ConversionResult> WriteWhole(const char* in_text, size_t in_length, SqlData& io_target,
                                                bool in_widening);
    static AutoPtr<ConversionResult> WriteWhole(const char* in_text, size_t in_length, SqlCData& io_target,
                                                bool in_widening);

    // io_text holds in_baseLength characters (the part before any fraction) and has room for
    // kMaxTextLength. A fraction part of in_precision digits (0 to 9) is added when in_fractionPart;
    // when the room falls short only fraction digits are given up (StrRightTrunc when a dropped digit
    // is not 0); below the text without fraction digits NumericValOutOfRange 2, nothing written.
    static AutoPtr<ConversionResult> WriteWithFraction(char* io_text, size_t in_baseLength,
                                                       uint32_t in_fraction, int16_t in_precision,
                                                       bool in_fractionPart, SqlData& io_target,
                                                       bool in_widening);
    static AutoPtr<ConversionResult> WriteWithFraction(char* io_text, size_t in_baseLength,
                                                       uint32_t in_fraction, int16_t in_precision,
                                                       bool in_fractionPart, SqlCData& io_target,
                                                       bool in_widening);

    // The low byte of each code unit, then a NUL, into out_text of in_byteLength / width + 1 bytes;
    // false when a code unit has no one-byte form. out_count receives the characters written.
    static bool NarrowToAscii(const void* in_units, size_t in_byteLength, EncodingType in_encoding,
                              char* out_text, size_t& out_count);

    // 10 to the power in_exponent, 0 to 9.
    static uint32_t PowerOfTen(int32_t in_exponent);
    // The fraction without the digits beyond in_precision (0 to 9); never rounds up.
    static uint32_t CutFraction(uint32_t in_fraction, int16_t in_precision) {
        return in_fraction - in_fraction % PowerOfTen(9 - in_precision);
    }
};

}  // namespace Orvex::Support
