#include "Driver/SQLizer/LiteralEscapeTable.h"

namespace Orvex::SparkODBC {

namespace {

struct LiteralEscapeTableEntry {
    char character;
    const char* escape;
};

constexpr LiteralEscapeTableEntry kLiteralEscapeTableEntries[] = {
    {'\'', "\\'"}, {'"', "\\\""}, {'\b', "\\b"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}, {'\\', "\\\\"},
};

CharacterEscaper BuildLiteralEscapeTable() {
    CharacterEscaper escaper;
    for (const LiteralEscapeTableEntry& entry : kLiteralEscapeTableEntries) {
        escaper.SetReplacement(entry.character, entry.escape);
    }
    return escaper;
}

}  // namespace

const CharacterEscaper& LiteralEscapeTable::Get() {
    static const CharacterEscaper escaper = BuildLiteralEscapeTable();
    return escaper;
}

// NUL is written with all three octal digits: the server reads a backslash and three octal digits as
// one character, so the short form \0 would take two digits that follow it along. The table's
// replacements are two characters at most, so NUL passes it unchanged and is written here; no
// replacement holds a NUL, so every NUL left is one of the text's own.
void LiteralEscapeTable::AppendQuoted(const std::string& text, std::string& out) {
    std::string escaped;
    Get().Escape(text, escaped);
    out += '\'';
    size_t from = 0;
    for (size_t nul = escaped.find('\0'); nul != std::string::npos; nul = escaped.find('\0', from)) {
        out.append(escaped, from, nul - from);
        out += "\\000";
        from = nul + 1;
    }
    out.append(escaped, from, std::string::npos);
    out += '\'';
}

bool LiteralEscapeTable::Unquote(const std::string& literal, std::string& out_value) {
    if (literal.size() < 2 || literal.front() != '\'' || literal.back() != '\'') {
        return false;
    }
    out_value.clear();
    const size_t end = literal.size() - 1;
    for (size_t i = 1; i < end; ++i) {
        const char c = literal[i];
        if (c == '\'') {
            return false;
        }
        if (c != '\\') {
            out_value += c;
            continue;
        }
        if (literal.compare(i, 4, "\\000") == 0 && i + 4 <= end) {
            out_value += '\0';
            i += 3;
            continue;
        }
        if (i + 1 >= end) {
            return false;
        }
        const char escaped = literal[++i];
        bool isKnown = false;
        for (const LiteralEscapeTableEntry& entry : kLiteralEscapeTableEntries) {
            if (entry.escape[1] == escaped) {
                out_value += entry.character;
                isKnown = true;
                break;
            }
        }
        if (!isKnown) {
            return false;
        }
    }
    return true;
}

}  // namespace Orvex::SparkODBC
