// LiteralEscapeTable: the escapes that keep a value inside one single-quoted HiveQL literal (quotes,
// backslash, NUL and the control characters a literal may not hold raw).
#pragma once

#include <string>

#include "Driver/Core/CharacterEscaper.h"

namespace Orvex::SparkODBC {

class LiteralEscapeTable {
public:
    // Built once, on first use, and never changed: safe to share between threads. It holds the
    // two-character escapes only: NUL needs a longer one, which only AppendQuoted writes.
    static const CharacterEscaper& Get();

    // The text escaped and enclosed in single quotes: it's => 'it\'s'.
    static void AppendQuoted(const std::string& text, std::string& out);
    // The value of a text that AppendQuoted wrote, whole; false (out_value undefined) for any other text.
    static bool Unquote(const std::string& literal, std::string& out_value);

    LiteralEscapeTable() = delete;
};

}  // namespace Orvex::SparkODBC
