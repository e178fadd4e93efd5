#include "Driver/SQLizer/LiteralEscapeTable.h"

namespace Orvex::SparkODBC {

namespace {

struct LiteralEscapeTableEntry {
    char character;
    const char* escape;
};

constexpr LiteralEscapeTableEntry kLiteralEscapeTableEntries[] = {
    {'\0', "\\0"}, {'\'', "\\'"}, {'"', "\\\""}, {'\b', "\\b"},
    {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}, {'\\', "\\\\"},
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

void LiteralEscapeTable::AppendQuoted(const std::string& text, std::string& out) {
    std::string escaped;
    Get().Escape(text, escaped);
    out += '\'';
    out += escaped;
    out += '\'';
}

}  // namespace Orvex::SparkODBC
