// NumberConverter: integers, singles and doubles to decimal text and back, whatever the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Every operation is static and keeps no state, so any of them may run on any thread at any time.
//
// Writers into a caller buffer take its length L including the NUL: the text is right-aligned so that it
// ends at L - 2 with the NUL at L - 1, the characters in front of it are left as they were, and the
// returned pointer is its first character. When the text (sign included) needs more than L - 1
// characters, or L is below 2, they throw NumberConversionInvalidDataException "NumToStrConvFailed" and
// write nothing.
//
// Scanners read '+' or '-' and decimal digits, nothing else (no blanks). Strict: any other character
// fails with "StrToNumConvFailed". Lenient: the number ends before the first other character, and text
// without digits gives 0. A value
// out of the type's range always fails ("StrToNumConvFailedOverflow", "...Underflow", "...Unsigned"),
// so a wrapped value is never returned.
class NumberConverter {
public:
    NumberConverter() = delete;

    // Decimal digits without the sign; 0 has one digit.
    static uint8_t GetNumberOfDigitsInt8(int8_t value);
    static uint8_t GetNumberOfDigitsUInt8(uint8_t value);
    static uint8_t GetNumberOfDigitsInt16(int16_t value);
    static uint8_t GetNumberOfDigitsUInt16(uint16_t value);
    static uint8_t GetNumberOfDigitsInt32(int32_t value);
    static uint8_t GetNumberOfDigitsUInt32(uint32_t value);
    static uint8_t GetNumberOfDigitsInt64(int64_t value);
    static uint8_t GetNumberOfDigitsUInt64(uint64_t value);

    // True for every NaN, quiet or signalling, whatever its sign; false for the infinities.
    static bool IsDoubleNaN(const double& value);
    static bool IsFloatNaN(const float& value);

    static char* ConvertInt8ToCharArray(int8_t value, uint16_t length, char* buffer);
    static char* ConvertInt16ToCharArray(int16_t value, uint16_t length, char* buffer);
    static char* ConvertInt32ToCharArray(int32_t value, uint16_t length, char* buffer);
    static char* ConvertInt64ToCharArray(int64_t value, uint16_t length, char* buffer);
    static char* ConvertUInt8ToCharArray(uint8_t value, uint16_t length, char* buffer);
    static char* ConvertUInt16ToCharArray(uint16_t value, uint16_t length, char* buffer);
    static char* ConvertUInt32ToCharArray(uint32_t value, uint16_t length, char* buffer);
    static char* ConvertUInt64ToCharArray(uint64_t value, uint16_t length, char* buffer);

    static std::string ConvertInt8ToString(int8_t value);
    static std::string ConvertInt16ToString(int16_t value);
    static std::string ConvertInt32ToString(int32_t value);
    static std::string ConvertInt64ToString(int64_t value);
    static std::string ConvertUInt8ToString(uint8_t value);
    static std::string ConvertUInt16ToString(uint16_t value);
    static std::string ConvertUInt32ToString(uint32_t value);
    static std::string ConvertUInt64ToString(uint64_t value);

    // Never NULL.
    static orvex_wstring ConvertInt8ToWString(int8_t value);
    static orvex_wstring ConvertInt16ToWString(int16_t value);
    static orvex_wstring ConvertInt32ToWString(int32_t value);
    static orvex_wstring ConvertInt64ToWString(int64_t value);
    static orvex_wstring ConvertUInt8ToWString(uint8_t value);
    static orvex_wstring ConvertUInt16ToWString(uint16_t value);
    static orvex_wstring ConvertUInt32ToWString(uint32_t value);
    static orvex_wstring ConvertUInt64ToWString(uint64_t value);

    // NUL-terminated text. On failure the exception's one parameter is the text from the place where
    // scanning stopped (the whole text when an unsigned scanner meets a leading '-').
    static int8_t ConvertCharsToInt8(const char* text, bool strict);
    static int16_t ConvertCharsToInt16(const char* text, bool strict);
    static int32_t ConvertCharsToInt32(const char* text, bool strict);
    static int64_t ConvertCharsToInt64(const char* text, bool strict);
    static uint8_t ConvertCharsToUInt8(const char* text, bool strict);
    static uint16_t ConvertCharsToUInt16(const char* text, bool strict);
    static uint32_t ConvertCharsToUInt32(const char* text, bool strict);
    static uint64_t ConvertCharsToUInt64(const char* text, bool strict);

    // Exactly `length` characters; a NUL among them is an ordinary non-digit and a length of 0 always
    // fails. On failure the parameter is the whole text.
    static int8_t ConvertCharsWithLengthToInt8(const char* text, std::size_t length, bool strict);
    static int16_t ConvertCharsWithLengthToInt16(const char* text, std::size_t length, bool strict);
    static int32_t ConvertCharsWithLengthToInt32(const char* text, std::size_t length, bool strict);
    static int64_t ConvertCharsWithLengthToInt64(const char* text, std::size_t length, bool strict);
    static uint8_t ConvertCharsWithLengthToUInt8(const char* text, std::size_t length, bool strict);
    static uint16_t ConvertCharsWithLengthToUInt16(const char* text, std::size_t length, bool strict);
    static uint32_t ConvertCharsWithLengthToUInt32(const char* text, std::size_t length, bool strict);
    static uint64_t ConvertCharsWithLengthToUInt64(const char* text, std::size_t length, bool strict);

    // The narrower widths read up to the first NUL; the 64-bit ones read the whole string (so an empty
    // string fails even when lenient) unless their name says Terminated.
    static int8_t ConvertStringToInt8(const std::string& text, bool strict);
    static int16_t ConvertStringToInt16(const std::string& text, bool strict);
    static int32_t ConvertStringToInt32(const std::string& text, bool strict);
    static int64_t ConvertStringToInt64(const std::string& text, bool strict);
    static uint8_t ConvertStringToUInt8(const std::string& text, bool strict);
    static uint16_t ConvertStringToUInt16(const std::string& text, bool strict);
    static uint32_t ConvertStringToUInt32(const std::string& text, bool strict);
    static uint64_t ConvertStringToUInt64(const std::string& text, bool strict);
    static int64_t ConvertTerminatedStringToInt64(const std::string& text, bool strict);
    static uint64_t ConvertTerminatedStringToUInt64(const std::string& text, bool strict);

    // The string in the ANSI CHAR encoding, read up to its first NUL; a NULL string reads as empty.
    static int8_t ConvertWStringToInt8(const orvex_wstring& text, bool strict);
    static int16_t ConvertWStringToInt16(const orvex_wstring& text, bool strict);
    static int32_t ConvertWStringToInt32(const orvex_wstring& text, bool strict);
    static int64_t ConvertWStringToInt64(const orvex_wstring& text, bool strict);
    static uint8_t ConvertWStringToUInt8(const orvex_wstring& text, bool strict);
    static uint16_t ConvertWStringToUInt16(const orvex_wstring& text, bool strict);
    static uint32_t ConvertWStringToUInt32(const orvex_wstring& text, bool strict);
    static uint64_t ConvertWStringToUInt64(const orvex_wstring& text, bool strict);
    // The same text read whole, as the counted scanners read it (empty fails).
    static int64_t ConvertWStringToInt64WithLength(const orvex_wstring& text, bool strict);
    static uint64_t ConvertWStringToUInt64WithLength(const orvex_wstring& text, bool strict);
    // The string in UTF-8, read whole, as the counted scanners read it.
    static int8_t ConvertUTF8WStringToInt8(const orvex_wstring& text, bool strict);
    static int16_t ConvertUTF8WStringToInt16(const orvex_wstring& text, bool strict);
    static int32_t ConvertUTF8WStringToInt32(const orvex_wstring& text, bool strict);
    static int64_t ConvertUTF8WStringToInt64(const orvex_wstring& text, bool strict);
    static uint8_t ConvertUTF8WStringToUInt8(const orvex_wstring& text, bool strict);
    static uint16_t ConvertUTF8WStringToUInt16(const orvex_wstring& text, bool strict);
    static uint32_t ConvertUTF8WStringToUInt32(const orvex_wstring& text, bool strict);
    static uint64_t ConvertUTF8WStringToUInt64(const orvex_wstring& text, bool strict);

    // Singles get 7 and doubles 15 significant digits unless a precision is given (at most 15). A NaN
    // is "NaN", the infinities "INFINITY" and "-INFINITY"; those three are written without a NUL, every
    // other text is followed by one. The buffer must hold 23 characters. Returns the text's length.
    static std::size_t ConvertSingleToCharArray(float value, uint16_t precision, char* buffer);
    static std::size_t ConvertSingleToCharArray(float value, char* buffer);
    static std::size_t ConvertDoubleToCharArray(double value, uint16_t precision, char* buffer);
    static std::size_t ConvertDoubleToCharArray(double value, char* buffer);

    static orvex_wstring ConvertSingleToWString(float value);
    static orvex_wstring ConvertDoubleToWString(double value);
    static std::string ConvertSingleToString(float value);
    static std::string ConvertDoubleToString(double value);

    // Accept what DecimalTextToDouble reads, and also "inf" up to "INFINITY", "-inf" up to "-INFINITY"
    // and "NaN", in any case. Strict: the number must reach the end of the text, else
    // "StrToNumConvFailed" with the whole text as parameter. Out-of-range values become an infinity or
    // a zero of their sign, never an error.
    static double ConvertCharsToDouble(const char* text, bool strict);
    static float ConvertCharsToSingle(const char* text, bool strict);
    // The text ends at the first NUL within `length`.
    static double ConvertCharsWithLengthToDouble(const char* text, std::size_t length, bool strict);
    static float ConvertCharsWithLengthToSingle(const char* text, std::size_t length, bool strict);
    static double ConvertStringToDouble(const std::string& text, bool strict);
    static float ConvertStringToSingle(const std::string& text, bool strict);
    // The string in UTF-8 (a NULL string reads as empty); the UTF8 names are the same operation.
    static double ConvertWStringToDouble(const orvex_wstring& text, bool strict);
    static float ConvertWStringToSingle(const orvex_wstring& text, bool strict);
    static double ConvertUTF8WStringToDouble(const orvex_wstring& text, bool strict);
    static float ConvertUTF8WStringToSingle(const orvex_wstring& text, bool strict);

    // Plain decimal text for magnitudes from 10^-precision up to 2147483647: the whole integer part,
    // then the fraction rounded to the digits the precision leaves (ties to even), without trailing
    // zeros or a bare point. Anything else in the C "%.*g" form with a signed exponent of at least three
    // digits ("1e+020"). Precision is at most 15. NaN and the infinities get the words above. The buffer
    // must hold 32 characters; returns the length of the NUL-terminated text.
    static std::size_t FormatDouble(double value, char* buffer, uint16_t precision);
    // Exactly `decimals` fraction digits (0 to 15), zeros included; outside the plain range the C "%e"
    // form. The buffer must hold 32 characters.
    static std::size_t FormatDoubleFixed(double value, char* buffer, int decimals);
    // Up to `decimals` fraction digits (0 to 15), trailing zeros dropped; outside the plain range
    // "%.*g" with `decimals` as precision. The buffer must hold 32 characters.
    static std::size_t FormatDoubleTrimmed(double value, char* buffer, int decimals);

    // The double nearest the decimal number at the start of the text (ties to even): leading white
    // space, one sign, digits with at most one point, an optional exponent. No words, no hexadecimal.
    // Overflow gives an infinity and underflow a zero, of the number's sign. When `end` is given it
    // receives the first character not consumed, or the text's start when there is no number.
    static double DecimalTextToDouble(const char* text, const char** end = nullptr);

private:
    // The string forms' writers, placing text as the ToCharArray forms do. They test the room for the
    // sign only, not for the digits, so only the string forms' scratch buffers, sized for the longest
    // text of each width, may be given to them.
    static char* WriteUInt64Digits(uint64_t value, uint16_t length, char* buffer);
    static char* WriteInt8Digits(int8_t value, uint16_t length, char* buffer);
    static char* WriteInt16Digits(int16_t value, uint16_t length, char* buffer);
    static char* WriteInt32Digits(int32_t value, uint16_t length, char* buffer);
    static char* WriteInt64Digits(int64_t value, uint16_t length, char* buffer);
};

}  // namespace Orvex::Support
