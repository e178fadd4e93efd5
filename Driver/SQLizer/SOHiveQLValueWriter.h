// SOHiveQLValueWriter: values written into HiveQL text as literals (bound parameter values, quoted
// character data, numbers) and the form checks that literal texts pass before they are written.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::DSI {
class IParameterSource;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

// Every function appends to out and leaves what out held before; a refusal throws before anything is
// appended, so a failed value never leaves half a literal behind.
class SOHiveQLValueWriter {
public:
    // The shortest decimal text that reads back as the same value (1e300 => 1e+300, 2 => 2.0: a
    // fraction or exponent keeps Hive from reading the value as an integer); a REAL is read back as a
    // float (0.1f => CAST(0.1 AS FLOAT)). NaN and the infinities have no literal: CAST('NaN' AS FLOAT),
    // CAST('-Infinity' AS DOUBLE) and so on.
    static void AppendReal(float value, std::string& out);
    static void AppendDouble(double value, std::string& out);

    // The parameter's current value as a HiveQL literal: NULL; character data decoded from its
    // encoding to UTF-8 and quoted; integers of their width, unsigned when the source says so; REAL
    // and DOUBLE as above; BIT as TRUE or FALSE. Any other SQL type throws ErrorException
    // "QuarnUnknownType", and a value shorter than its type throws "QuarnInvalidParameterValue".
    static void AppendParameterValue(DSI::IParameterSource& source, std::string& out);
    // The same for a value held elsewhere (the data an application sent in pieces), in the type the
    // source describes: bytes null for NULL.
    static void AppendParameterBytes(DSI::IParameterSource& description, const void* bytes, uint32_t length,
                                     std::string& out);

    // Whether a BIT literal's text is a number whose value is 0 ("0", "00", "-0.0", "0e5"); any other
    // text, the empty one included, is not.
    static bool IsZeroNumberText(const std::string& text);

    // Throw ErrorException "QuarnInvalidLiteralText" unless the text has the digits-and-separators form
    // of its kind: date 2020-01-31; time 10:20:30 with an optional fraction; timestamp a date, one
    // blank and a time. These texts are written without escaping, so the check is what keeps them one
    // literal.
    static void CheckDateText(const std::string& text);
    static void CheckTimeText(const std::string& text);
    static void CheckTimestampText(const std::string& text);
    // Numbers are written bare: an optional sign, digits with an optional point, an optional exponent.
    static void CheckNumberText(const std::string& text);
    // A type keyword (SQL_INTEGER): letters, digits and '_'.
    static void CheckKeywordText(const std::string& text);
    // A binary value: hexadecimal digits only.
    static void CheckBinaryText(const std::string& text);
};

}  // namespace Orvex::SparkODBC
