#include "Driver/SQLizer/SOHiveQLValueWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <sqlext.h>

#include "DSI/IParameterSource.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t kValueWriterComponentId = 100;

struct HiveQLEscape {
    char character;
    char letter;
};

// Hive decodes these backslash pairs inside string literals, so each character is written as its pair.
constexpr HiveQLEscape kHiveQLEscapes[] = {
    {'\0', '0'}, {'\'', '\''}, {'"', '"'}, {'\b', 'b'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}, {'\\', '\\'},
};
static_assert(sizeof(kHiveQLEscapes) / sizeof(kHiveQLEscapes[0]) == 8);

char EscapeLetterOf(char c) {
    for (const HiveQLEscape& escape : kHiveQLEscapes) {
        if (escape.character == c) {
            return escape.letter;
        }
    }
    return 0;
}

[[noreturn]] void ThrowValueError(const char* key, const std::vector<Support::orvex_wstring>& params = {}) {
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kValueWriterComponentId, key, params);
}

// The text itself stays out of the message: it may be long, and it is the application's data.
[[noreturn]] void ThrowBadLiteral(const char* kind) {
    ThrowValueError("QuarnInvalidLiteralText", {Support::orvex_wstring(kind)});
}

template <class Float>
void AppendShortestFloat(Float value, const char* castType, std::string& out) {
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
void AppendInteger(const void* bytes, std::string& out) {
    Integer value;
    std::memcpy(&value, bytes, sizeof(value));
    char digits[24];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
    out.append(digits, static_cast<size_t>(result.ptr - digits));
}

size_t WidthOf(int16_t sqlType) {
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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one or more digits at position; false when there is none.
bool SkipDigits(const std::string& text, size_t& position) {
    const size_t start = position;
    while (position < text.size() && IsDigit(text[position])) {
        ++position;
    }
    return position > start;
}

// digits separator digits separator digits, from position.
bool SkipTriple(const std::string& text, size_t& position, char separator) {
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (position >= text.size() || text[position] != separator) {
                return false;
            }
            ++position;
        }
        if (!SkipDigits(text, position)) {
            return false;
        }
    }
    return true;
}

bool SkipTime(const std::string& text, size_t& position) {
    if (!SkipTriple(text, position, ':')) {
        return false;
    }
    if (position < text.size() && text[position] == '.') {
        ++position;
        while (position < text.size() && IsDigit(text[position])) {
            ++position;
        }
    }
    return true;
}

// [+-] digits [. digits] [e [+-] digits], or a point before the first digit.
bool IsNumberForm(const std::string& text) {
    size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        ++position;
    }
    bool hasDigits = SkipDigits(text, position);
    if (position < text.size() && text[position] == '.') {
        ++position;
        hasDigits = SkipDigits(text, position) || hasDigits;
    }
    if (!hasDigits) {
        return false;
    }
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
            ++position;
        }
        if (!SkipDigits(text, position)) {
            return false;
        }
    }
    return position == text.size();
}

}  // namespace

void SOHiveQLValueWriter::AppendQuotedText(const std::string& utf8, std::string& out) {
    out.reserve(out.size() + utf8.size() + 2);
    out += '\'';
    for (const char c : utf8) {
        const char letter = EscapeLetterOf(c);
        if (letter != 0) {
            out += '\\';
            out += letter;
        } else {
            out += c;
        }
    }
    out += '\'';
}

void SOHiveQLValueWriter::AppendReal(float value, std::string& out) {
    AppendShortestFloat(value, "FLOAT", out);
}

void SOHiveQLValueWriter::AppendDouble(double value, std::string& out) {
    AppendShortestFloat(value, "DOUBLE", out);
}

void SOHiveQLValueWriter::AppendParameterValue(DSI::IParameterSource& source, std::string& out) {
    uint32_t length = 0;
    const void* bytes = source.IsNull() ? nullptr : source.GetInputData(length);
    if (bytes == nullptr) {
        out += "NULL";
        return;
    }
    const int16_t sqlType = source.GetSqlType();
    if (Support::SqlDataTypeUtilities::GetInstance().IsAnyCharacterType(sqlType)) {
        const Support::EncodingType encoding = source.GetEncoding();
        if (encoding == Support::ENC_UTF8) {
            AppendQuotedText(std::string(static_cast<const char*>(bytes), length), out);
        } else {
            const Support::orvex_wstring text(bytes, static_cast<int32_t>(length), encoding);
            AppendQuotedText(text.GetAsEncodedString(Support::ENC_UTF8), out);
        }
        return;
    }
    const size_t width = WidthOf(sqlType);
    if (width == 0) {
        ThrowValueError("QuarnUnknownType");
    }
    if (length < width) {
        ThrowValueError("QuarnInvalidParameterValue",
                        {Support::orvex_wstring(std::to_string(source.GetParameterNumber()))});
    }
    const bool isUnsigned = source.IsUnsigned();
    switch (sqlType) {
    case SQL_TINYINT:
        isUnsigned ? AppendInteger<uint8_t>(bytes, out) : AppendInteger<int8_t>(bytes, out);
        return;
    case SQL_SMALLINT:
        isUnsigned ? AppendInteger<uint16_t>(bytes, out) : AppendInteger<int16_t>(bytes, out);
        return;
    case SQL_INTEGER:
        isUnsigned ? AppendInteger<uint32_t>(bytes, out) : AppendInteger<int32_t>(bytes, out);
        return;
    case SQL_BIGINT:
        isUnsigned ? AppendInteger<uint64_t>(bytes, out) : AppendInteger<int64_t>(bytes, out);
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
    if (!IsNumberForm(text)) {
        return false;
    }
    for (const char c : text) {
        if (c == 'e' || c == 'E') {
            break;
        }
        if (IsDigit(c) && c != '0') {
            return false;
        }
    }
    return true;
}

void SOHiveQLValueWriter::CheckDateText(const std::string& text) {
    size_t position = 0;
    if (!SkipTriple(text, position, '-') || position != text.size()) {
        ThrowBadLiteral("DATE");
    }
}

void SOHiveQLValueWriter::CheckTimeText(const std::string& text) {
    size_t position = 0;
    if (!SkipTime(text, position) || position != text.size()) {
        ThrowBadLiteral("TIME");
    }
}

void SOHiveQLValueWriter::CheckTimestampText(const std::string& text) {
    size_t position = 0;
    const bool valid = SkipTriple(text, position, '-') && position < text.size() && text[position++] == ' ' &&
                       SkipTime(text, position) && position == text.size();
    if (!valid) {
        ThrowBadLiteral("TIMESTAMP");
    }
}

void SOHiveQLValueWriter::CheckNumberText(const std::string& text) {
    if (!IsNumberForm(text)) {
        ThrowBadLiteral("numeric");
    }
}

void SOHiveQLValueWriter::CheckKeywordText(const std::string& text) {
    const bool valid = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
    if (!valid) {
        ThrowBadLiteral("keyword");
    }
}

void SOHiveQLValueWriter::CheckBinaryText(const std::string& text) {
    for (const char c : text) {
        if (!IsDigit(c) && !(c >= 'a' && c <= 'f') && !(c >= 'A' && c <= 'F')) {
            ThrowBadLiteral("binary");
        }
    }
}

}  // namespace Orvex::SparkODBC
