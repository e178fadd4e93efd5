#include "Driver/SQLizer/SOHiveQLValueWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <sqlext.h>

#include "DSI/IParameterSource.h"
#include "Driver/SQLizer/LiteralEscapeTable.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t kValueWriterComponentId = 100;

[[noreturn]] void ThrowValueWriterError(const char* key,
                                        const std::vector<Support::orvex_wstring>& params = {}) {
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kValueWriterComponentId, key, params);
}

// The text itself stays out of the message: it may be long, and it is the application's data.
[[noreturn]] void ThrowValueWriterBadLiteral(const char* kind) {
    ThrowValueWriterError("QuarnInvalidLiteralText", {Support::orvex_wstring(kind)});
}

template <class Float>
void AppendValueWriterFloat(Float value, const char* castType, std::string& out) {
    if (std::isnan(value) || std::isinf(value)) {
        out += "CAST('";
        out += std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
        out += "' AS ";
        out += castType;
        out += ')';
        return;
    }
    char digits[64];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
    const size_t length = static_cast<size_t>(result.ptr - digits);
    out.append(digits, length);
    if (std::memchr(digits, '.', length) == nullptr && std::memchr(digits, 'e', length) == nullptr) {
        out += ".0";
    }
}

template <class Integer>
void AppendValueWriterInteger(const void* bytes, std::string& out) {
    Integer value;
    std::memcpy(&value, bytes, sizeof(value));
    char digits[24];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
    out.append(digits, static_cast<size_t>(result.ptr - digits));
}

size_t ValueWriterWidthOf(int16_t sqlType) {
    switch (sqlType) {
    case SQL_TINYINT:
    case SQL_BIT:
        return 1;
    case SQL_SMALLINT:
        return 2;
    case SQL_INTEGER:
    case SQL_REAL:
        return 4;
    case SQL_BIGINT:
    case SQL_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

bool IsValueWriterDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one or more digits at position; false when there is none.
bool SkipValueWriterDigits(const std::string& text, size_t& position) {
    const size_t start = position;
    while (position < text.size() && IsValueWriterDigit(text[position])) {
        ++position;
    }
    return position > start;
}

// digits separator digits separator digits, from position.
bool SkipValueWriterTriple(const std::string& text, size_t& position, char separator) {
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (position >= text.size() || text[position] != separator) {
                return false;
            }
            ++position;
        }
        if (!SkipValueWriterDigits(text, position)) {
            return false;
        }
    }
    return true;
}

bool SkipValueWriterTime(const std::string& text, size_t& position) {
    if (!SkipValueWriterTriple(text, position, ':')) {
        return false;
    }
    if (position < text.size() && text[position] == '.') {
        ++position;
        while (position < text.size() && IsValueWriterDigit(text[position])) {
            ++position;
        }
    }
    return true;
}

// [+-] digits [. digits] [e [+-] digits], or a point before the first digit.
bool IsValueWriterNumberForm(const std::string& text) {
    size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        ++position;
    }
    bool hasDigits = SkipValueWriterDigits(text, position);
    if (position < text.size() && text[position] == '.') {
        ++position;
        hasDigits = SkipValueWriterDigits(text, position) || hasDigits;
    }
    if (!hasDigits) {
        return false;
    }
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
            ++position;
        }
        if (!SkipValueWriterDigits(text, position)) {
            return false;
        }
    }
    return position == text.size();
}

}  // namespace

// Hive reads a bare number as DOUBLE, and 0.1 as a double is not the float 0.1f that a FLOAT column
// holds: the cast makes the literal the very float that was bound. The number is the float's exact
// value as a double, not its shortest float text: read as a double (by a server that keeps FLOAT as a
// double, or before the cast), the shortest text of FLT_MAX is a number no float column holds.
void SOHiveQLValueWriter::AppendReal(float value, std::string& out) {
    if (std::isnan(value) || std::isinf(value)) {
        AppendValueWriterFloat(value, "FLOAT", out);
        return;
    }
    out += "CAST(";
    AppendValueWriterFloat(static_cast<double>(value), "FLOAT", out);
    out += " AS FLOAT)";
}

void SOHiveQLValueWriter::AppendDouble(double value, std::string& out) {
    AppendValueWriterFloat(value, "DOUBLE", out);
}

void SOHiveQLValueWriter::AppendParameterValue(DSI::IParameterSource& source, std::string& out) {
    uint32_t length = 0;
    const void* bytes = source.IsNull() ? nullptr : source.GetInputData(length);
    AppendParameterBytes(source, bytes, length, out);
}

void SOHiveQLValueWriter::AppendParameterBytes(DSI::IParameterSource& source, const void* bytes,
                                               uint32_t length, std::string& out) {
    if (bytes == nullptr) {
        out += "NULL";
        return;
    }
    const int16_t sqlType = source.GetSqlType();
    if (Support::SqlDataTypeUtilities::GetInstance().IsAnyCharacterType(sqlType)) {
        const Support::EncodingType encoding = source.GetEncoding();
        if (encoding == Support::ENC_UTF8) {
            LiteralEscapeTable::AppendQuoted(std::string(static_cast<const char*>(bytes), length), out);
        } else {
            const Support::orvex_wstring text(bytes, static_cast<int32_t>(length), encoding);
            LiteralEscapeTable::AppendQuoted(text.GetAsEncodedString(Support::ENC_UTF8), out);
        }
        return;
    }
    const size_t width = ValueWriterWidthOf(sqlType);
    if (width == 0) {
        ThrowValueWriterError("QuarnUnknownType");
    }
    if (length < width) {
        ThrowValueWriterError("QuarnInvalidParameterValue",
                              {Support::orvex_wstring(std::to_string(source.GetParameterNumber()))});
    }
    const bool isUnsigned = source.IsUnsigned();
    switch (sqlType) {
    case SQL_TINYINT:
        isUnsigned ? AppendValueWriterInteger<uint8_t>(bytes, out)
                   : AppendValueWriterInteger<int8_t>(bytes, out);
        return;
    case SQL_SMALLINT:
        isUnsigned ? AppendValueWriterInteger<uint16_t>(bytes, out)
                   : AppendValueWriterInteger<int16_t>(bytes, out);
        return;
    case SQL_INTEGER:
        isUnsigned ? AppendValueWriterInteger<uint32_t>(bytes, out)
                   : AppendValueWriterInteger<int32_t>(bytes, out);
        return;
    case SQL_BIGINT:
        isUnsigned ? AppendValueWriterInteger<uint64_t>(bytes, out)
                   : AppendValueWriterInteger<int64_t>(bytes, out);
        return;
    case SQL_REAL: {
        float value;
        std::memcpy(&value, bytes, sizeof(value));
        AppendReal(value, out);
        return;
    }
    case SQL_DOUBLE: {
        double value;
        std::memcpy(&value, bytes, sizeof(value));
        AppendDouble(value, out);
        return;
    }
    default:  // SQL_BIT
        out += *static_cast<const unsigned char*>(bytes) != 0 ? "TRUE" : "FALSE";
        return;
    }
}

bool SOHiveQLValueWriter::IsZeroNumberText(const std::string& text) {
    if (!IsValueWriterNumberForm(text)) {
        return false;
    }
    for (const char c : text) {
        if (c == 'e' || c == 'E') {
            break;
        }
        if (IsValueWriterDigit(c) && c != '0') {
            return false;
        }
    }
    return true;
}

void SOHiveQLValueWriter::CheckDateText(const std::string& text) {
    size_t position = 0;
    if (!SkipValueWriterTriple(text, position, '-') || position != text.size()) {
        ThrowValueWriterBadLiteral("DATE");
    }
}

void SOHiveQLValueWriter::CheckTimeText(const std::string& text) {
    size_t position = 0;
    if (!SkipValueWriterTime(text, position) || position != text.size()) {
        ThrowValueWriterBadLiteral("TIME");
    }
}

void SOHiveQLValueWriter::CheckTimestampText(const std::string& text) {
    size_t position = 0;
    const bool valid = SkipValueWriterTriple(text, position, '-') && position < text.size() &&
                       text[position++] == ' ' && SkipValueWriterTime(text, position) &&
                       position == text.size();
    if (!valid) {
        ThrowValueWriterBadLiteral("TIMESTAMP");
    }
}

void SOHiveQLValueWriter::CheckNumberText(const std::string& text) {
    if (!IsValueWriterNumberForm(text)) {
        ThrowValueWriterBadLiteral("numeric");
    }
}

void SOHiveQLValueWriter::CheckKeywordText(const std::string& text) {
    const bool valid = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return IsValueWriterDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
    if (!valid) {
        ThrowValueWriterBadLiteral("keyword");
    }
}

void SOHiveQLValueWriter::CheckBinaryText(const std::string& text) {
    for (const char c : text) {
        if (!IsValueWriterDigit(c) && !(c >= 'a' && c <= 'f') && !(c >= 'A' && c <= 'F')) {
            ThrowValueWriterBadLiteral("binary");
        }
    }
}

}  // namespace Orvex::SparkODBC
