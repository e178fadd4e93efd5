#include "Driver/SQLizer/LiteralEscapeTable.h"

namespace Orvex::SparkODBC {

namespace {

struct LiteralEscape {
    char character;
    const char* escape;
};

constexpr LiteralEscape kLiteralEscapes[] = {
    {'\0', "\\0"}, {'\'', "\\'"}, {'"', "\\\""}, {'\b', "\\b"},
    {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}, {'\\', "\\\\"},
};
static_assert(sizeof(kLiteralEscapes) / sizeof(kLiteralEscapes[0]) == 8, "one escape per character");

CharacterEscaper BuildLiteralEscaper() {
    CharacterEscaper escaper;
    for (const LiteralEscape& entry : kLiteralEscapes) {
        escaper.SetReplacement(entry.character, entry.escape);
    }
    return escaper;
}

}  // namespace

const CharacterEscaper& LiteralEscapeTable::Get() {
    static const CharacterEscaper escaper = BuildLiteralEscaper();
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
