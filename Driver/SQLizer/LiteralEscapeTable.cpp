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

}  // namespace Orvex::SparkODBC
