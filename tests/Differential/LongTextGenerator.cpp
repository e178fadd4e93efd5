#include "Differential/LongTextGenerator.h"

#include <vector>

namespace Orvex::Differential {

namespace {

constexpr int kLongTextRows = 6;
constexpr int kLongTextQueriesPerTable = 100;
// Past the 4,096 bytes a value keeps in a row, in characters and more so in UTF-8 bytes.
constexpr int64_t kLongestText = 5000;

// Characters a text is made of: ASCII, a two-byte and a three-byte character without case, and one
// outside the BMP (a surrogate pair in UTF-16). Two-character runs make the sought texts found.
const char* const kPieces[] = {
    "ab", "xyz", "Q", " ", "7", "\xC2\xB7", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"};

// A count for LEFT, RIGHT and SUBSTRING: small, near the 4 KB of a row, or past every text.
int64_t Count(DifferentialRandom& random) {
    static const int64_t kCounts[] = {0, 1, 3, 1000, 2047, 2048, 4095, 4096, 4097, 6000};
    return random.Percent(50) ? random.Pick(kCounts) : random.Between(0, kLongestText);
}

}  // namespace

DifferentialScript LongTextGenerator::Generate(const std::string& name, int count) {
    DifferentialScript script;
    script.name = name;
    for (int i = 0; i < count; ++i) {
        if (i % kLongTextQueriesPerTable == 0) {
            AddTable(script);
        }
        const DualSql query = Query();
        script.Append(query.store, query.sqlite, true);
    }
    return script;
}

std::string LongTextGenerator::Text(int64_t longest) {
    const int64_t characters = m_random.Percent(30) ? m_random.Between(0, 20) : m_random.Between(0, longest);
    std::string text;
    for (int64_t i = 0; i < characters;) {
        const std::string piece = m_random.Pick(kPieces);
        text += piece;
        i += piece == "ab\xF0\x9F\x98\x80" || piece == "ab" ? 2 : (piece == "xyz" ? 3 : 1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

void LongTextGenerator::AddTable(DifferentialScript& script) {
    if (m_tables++ > 0) {
        script.Append("DROP TABLE lt", "", false);
    }
    script.Append("CREATE TABLE lt (id INTEGER, a VARCHAR(6000), b VARCHAR(6000), n INTEGER)", "", false);
    for (int row = 1; row <= kLongTextRows; ++row) {
        const auto value = [this]() {
            return m_random.Percent(15) ? std::string("NULL") : "'" + Text(kLongestText) + "'";
        };
        const std::string a = value();
        const std::string b = m_random.Percent(20) ? a : value();
        script.Append("INSERT INTO lt VALUES (" + std::to_string(row) + ", " + a + ", " + b + ", " +
                          std::to_string(m_random.Between(-2, 2)) + ")",
                      "", false);
    }
}

DualSql LongTextGenerator::TextValue(int depth) {
    const DualSql column = m_random.Percent(50) ? "a" : "b";
    if (depth <= 0 || m_random.Percent(25)) {
        return column;
    }
    const DualSql inner = TextValue(depth - 1);
    const DualSql k = std::to_string(Count(m_random));
    const DualSql start = std::to_string(m_random.Between(1, kLongestText));
    switch (m_random.Below(13)) {
    case 0:
        return Spell("{fn UCASE($1)}", "upper($1)", {inner});
    case 1:
        return Spell("{fn LCASE($1)}", "lower($1)", {inner});
    case 2:
        return Spell("($1 || $2)", "($1 || $2)", {inner, TextValue(depth - 1)});
    case 3:
        return Spell("{fn CONCAT($1, $2)}", "($1 || $2)", {inner, TextValue(depth - 1)});
    case 4:
        return Spell("{fn LEFT($1, $2)}", "substr($1, 1, $2)", {inner, k});
    case 5:
        return Spell("{fn RIGHT($1, $2)}",
                     "CASE WHEN length($1) <= $2 THEN $1 ELSE substr($1, length($1) - $2 + 1) END",
                     {inner, k});
    case 6:
        return Spell("{fn SUBSTRING($1, $2, $3)}", "substr($1, $2, $3)", {inner, start, k});
    case 7:
        return Spell("{fn REPLACE($1, 'ab', 'xyz')}", "replace($1, 'ab', 'xyz')", {inner});
    case 8:
        return Spell("{fn LTRIM($1)}", "ltrim($1, ' ')", {inner});
    case 9:
        return Spell("COALESCE($1, $2)", "COALESCE($1, $2)", {inner, TextValue(depth - 1)});
    case 10:
        return Spell("CASE WHEN n > 0 THEN $1 ELSE $2 END", "CASE WHEN n > 0 THEN $1 ELSE $2 END",
                     {inner, TextValue(depth - 1)});
    case 11: {
        // Within the 4,096 characters REPEAT is described with.
        const DualSql times = std::to_string(m_random.Between(0, 1365));
        return Spell("{fn REPEAT('ab\xF0\x9F\x98\x80', $1)}",
                     "replace(printf('%.*c', $1, 'x'), 'x', 'ab\xF0\x9F\x98\x80')", {times});
    }
    default:
        return Spell("{fn IFNULL($1, 'none')}", "ifnull($1, 'none')", {inner});
    }
}

DualSql LongTextGenerator::Query() {
    switch (m_random.Below(6)) {
    // The store compares text with trailing blanks ignored, SQLite as it is: sets of texts and equality
    // are taken of the texts without them.
    case 0:
        return Spell("SELECT {fn RTRIM($1)} FROM lt UNION SELECT {fn RTRIM($2)} FROM lt",
                     "SELECT rtrim($1, ' ') FROM lt UNION SELECT rtrim($2, ' ') FROM lt",
                     {TextValue(1), TextValue(1)});
    case 1:
        return Spell("SELECT id, $1 FROM lt UNION ALL SELECT id, $2 FROM lt ORDER BY 1",
                     "SELECT id, $1 FROM lt UNION ALL SELECT id, $2 FROM lt ORDER BY 1",
                     {TextValue(1), TextValue(1)});
    case 2:
        return Spell("SELECT DISTINCT {fn RTRIM($1)} FROM lt", "SELECT DISTINCT rtrim($1, ' ') FROM lt",
                     {TextValue(2)});
    case 3:
        return Spell("SELECT id, {fn LENGTH($1)}, {fn LOCATE('xyz', $1)} FROM lt",
                     "SELECT id, length(rtrim($1, ' ')), instr($1, 'xyz') FROM lt", {TextValue(2)});
    case 4:
        return Spell("SELECT id FROM lt WHERE $1 = $2",
                     "SELECT id FROM lt WHERE rtrim($1, ' ') = rtrim($2, ' ')", {TextValue(1), TextValue(1)});
    default:
        return Spell("SELECT id, $1, $2 FROM lt", "SELECT id, $1, $2 FROM lt", {TextValue(3), TextValue(2)});
    }
}

}  // namespace Orvex::Differential
