#include "SQLEngine/Parser/PSLexerTables.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "SQLEngine/Parser/PSSqlGrammar.hpp"
#include "Support/AsciiCase.h"

namespace Orvex::SQLEngine {

namespace {

struct Keyword {
    const char* word;
    int token;
};

// In byte order of the upper-case words, so that a binary search finds a word.
constexpr Keyword kKeywords[] = {
    {"ADD", T_ADD},
    {"ALL", T_ALL},
    {"ALTER", T_ALTER},
    {"AND", T_AND},
    {"ANY", T_ANY},
    {"AS", T_AS},
    {"ASC", T_ASC},
    {"AVG", T_AVG},
    {"BETWEEN", T_BETWEEN},
    {"BY", T_BY},
    {"CALL", T_CALL},
    {"CASCADE", T_CASCADE},
    {"CASE", T_CASE},
    {"CAST", T_CAST},
    {"CATALOG", T_CATALOG},
    {"CHECK", T_CHECK},
    {"COALESCE", T_COALESCE},
    {"COLUMN", T_COLUMN},
    {"CONSTRAINT", T_CONSTRAINT},
    {"CONVERT", T_CONVERT},
    {"CORRESPONDING", T_CORRESPONDING},
    {"COUNT", T_COUNT},
    {"CREATE", T_CREATE},
    {"CROSS", T_CROSS},
    {"CURRENT_DATE", T_CURRENT_DATE},
    {"CURRENT_TIME", T_CURRENT_TIME},
    {"CURRENT_TIMESTAMP", T_CURRENT_TIMESTAMP},
    {"DATE", T_DATE},
    {"DAY", T_DAY},
    {"DEFAULT", T_DEFAULT},
    {"DELETE", T_DELETE},
    {"DESC", T_DESC},
    {"DISTINCT", T_DISTINCT},
    {"DROP", T_DROP},
    {"ELSE", T_ELSE},
    {"END", T_END},
    {"ESCAPE", T_ESCAPE},
    {"EXCEPT", T_EXCEPT},
    {"EXISTS", T_EXISTS},
    {"FN", T_FN},
    {"FOR", T_FOR},
    {"FOREIGN", T_FOREIGN},
    {"FROM", T_FROM},
    {"FULL", T_FULL},
    {"GRANT", T_GRANT},
    {"GROUP", T_GROUP},
    {"HAVING", T_HAVING},
    {"HOUR", T_HOUR},
    {"IF", T_IF},
    {"IN", T_IN},
    {"INDEX", T_INDEX},
    {"INNER", T_INNER},
    {"INSERT", T_INSERT},
    {"INTERVAL", T_INTERVAL},
    {"INTO", T_INTO},
    {"IS", T_IS},
    {"JOIN", T_JOIN},
    {"KEY", T_KEY},
    {"LEFT", T_LEFT},
    {"LIKE", T_LIKE},
    {"LIMIT", T_LIMIT},
    {"MAX", T_MAX},
    {"MIN", T_MIN},
    {"MINUTE", T_MINUTE},
    {"MONTH", T_MONTH},
    {"NOT", T_NOT},
    {"NULL", T_NULL},
    {"NULLIF", T_NULLIF},
    {"ON", T_ON},
    {"OPTION", T_OPTION},
    {"OR", T_OR},
    {"ORDER", T_ORDER},
    {"OUTER", T_OUTER},
    {"PERCENT", T_PERCENT},
    {"PRIMARY", T_PRIMARY},
    {"PRIVILEGES", T_PRIVILEGES},
    {"PROCEDURE", T_PROCEDURE},
    {"PUBLIC", T_PUBLIC},
    {"REFERENCES", T_REFERENCES},
    {"RESTRICT", T_RESTRICT},
    {"REVOKE", T_REVOKE},
    {"RIGHT", T_RIGHT},
    {"SCHEMA", T_SCHEMA},
    {"SECOND", T_SECOND},
    {"SELECT", T_SELECT},
    {"SET", T_SET},
    {"SOME", T_SOME},
    {"STDDEV", T_STDDEV},
    {"STDDEV_POP", T_STDDEV_POP},
    {"SUM", T_SUM},
    {"SVBEGIN", T_SVBEGIN},
    {"SVEND", T_SVEND},
    {"TABLE", T_TABLE},
    {"THEN", T_THEN},
    {"TIME", T_TIME},
    {"TIMESTAMP", T_TIMESTAMP},
    {"TIMESTAMPADD", T_TIMESTAMPADD},
    {"TIMESTAMPDIFF", T_TIMESTAMPDIFF},
    {"TO", T_TO},
    {"TOP", T_TOP},
    {"UNION", T_UNION},
    {"UNIQUE", T_UNIQUE},
    {"UPDATE", T_UPDATE},
    {"USAGE", T_USAGE},
    {"USER", T_USER},
    {"VALUES", T_VALUES},
    {"VAR", T_VAR},
    {"VAR_POP", T_VAR_POP},
    {"VIEW", T_VIEW},
    {"WHEN", T_WHEN},
    {"WHERE", T_WHERE},
    {"WITH", T_WITH},
    {"YEAR", T_YEAR},
};
static_assert(std::size(kKeywords) == 113, "one row per keyword");

constexpr const char* kSqlTypeNames[] = {
    "SQL_BIGINT",
    "SQL_BINARY",
    "SQL_BIT",
    "SQL_CHAR",
    "SQL_DATE",
    "SQL_DECIMAL",
    "SQL_DOUBLE",
    "SQL_FLOAT",
    "SQL_GUID",
    "SQL_INTEGER",
    "SQL_INTERVAL_DAY",
    "SQL_INTERVAL_DAY_TO_HOUR",
    "SQL_INTERVAL_DAY_TO_MINUTE",
    "SQL_INTERVAL_DAY_TO_SECOND",
    "SQL_INTERVAL_HOUR",
    "SQL_INTERVAL_HOUR_TO_MINUTE",
    "SQL_INTERVAL_HOUR_TO_SECOND",
    "SQL_INTERVAL_MINUTE",
    "SQL_INTERVAL_MINUTE_TO_SECOND",
    "SQL_INTERVAL_MONTH",
    "SQL_INTERVAL_SECOND",
    "SQL_INTERVAL_YEAR",
    "SQL_INTERVAL_YEAR_TO_MONTH",
    "SQL_LONGVARBINARY",
    "SQL_LONGVARCHAR",
    "SQL_NUMERIC",
    "SQL_REAL",
    "SQL_SMALLINT",
    "SQL_TIME",
    "SQL_TIMESTAMP",
    "SQL_TYPE_DATE",
    "SQL_TYPE_TIME",
    "SQL_TYPE_TIMESTAMP",
    "SQL_TINYINT",
    "SQL_VARBINARY",
    "SQL_VARCHAR",
    "SQL_WCHAR",
    "SQL_WLONGVARCHAR",
    "SQL_WVARCHAR",
};
static_assert(std::size(kSqlTypeNames) == 39, "one row per ODBC SQL type name");

constexpr const char* kSqlTsiNames[] = {
    "SQL_TSI_DAY",     "SQL_TSI_HOUR",   "SQL_TSI_FRAC_SECOND", "SQL_TSI_MINUTE", "SQL_TSI_MONTH",
    "SQL_TSI_QUARTER", "SQL_TSI_SECOND", "SQL_TSI_WEEK",        "SQL_TSI_YEAR",
};
static_assert(std::size(kSqlTsiNames) == 9, "one row per timestamp interval");

constexpr int kTokensWithValue[] = {T_AVG,    T_COUNT, T_DATE,   T_DAY, T_HOUR, T_MAX,       T_MIN,
                                    T_MINUTE, T_MONTH, T_SECOND, T_SUM, T_TIME, T_TIMESTAMP, T_YEAR};

// -1, 0 or 1 as word (folded to upper case) sorts before, equal to or after the upper-case entry.
int CompareFolded(const char* word, std::size_t length, const char* entry) {
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char left = static_cast<unsigned char>(Support::ToUpperAscii(word[i]));
        const unsigned char right = static_cast<unsigned char>(entry[i]);
        if (right == 0 || left > right) {
            return 1;
        }
        if (left < right) {
            return -1;
        }
    }
    return entry[length] == 0 ? 0 : -1;
}

bool EqualsFolded(const char* word, std::size_t length, const char* entry) {
    return CompareFolded(word, length, entry) == 0;
}

constexpr bool KeywordsSorted() {
    for (std::size_t i = 1; i < std::size(kKeywords); ++i) {
        const char* a = kKeywords[i - 1].word;
        const char* b = kKeywords[i].word;
        while (*a != 0 && *a == *b) {
            ++a;
            ++b;
        }
        if (static_cast<unsigned char>(*a) >= static_cast<unsigned char>(*b)) {
            return false;
        }
    }
    return true;
}
static_assert(KeywordsSorted(), "the keyword table must stay sorted for the binary search");

}  // namespace

int PSLexerTables::LookupKeyword(const char* word, std::size_t length) {
    const Keyword* first = std::begin(kKeywords);
    const Keyword* last = std::end(kKeywords);
    const Keyword* found = std::lower_bound(first, last, 0, [&](const Keyword& entry, int) {
        return CompareFolded(word, length, entry.word) > 0;
    });
    if (found != last && EqualsFolded(word, length, found->word)) {
        return found->token;
    }
    return 0;
}

bool PSLexerTables::KeywordHasValue(int token) {
    return std::find(std::begin(kTokensWithValue), std::end(kTokensWithValue), token) !=
           std::end(kTokensWithValue);
}

const char* PSLexerTables::FindSqlTypeName(const char* word, std::size_t length) {
    for (const char* name : kSqlTypeNames) {
        if (EqualsFolded(word, length, name)) {
            return name;
        }
    }
    return nullptr;
}

bool PSLexerTables::IsSqlTsiName(const char* word, std::size_t length) {
    for (const char* name : kSqlTsiNames) {
        if (EqualsFolded(word, length, name)) {
            return true;
        }
    }
    return false;
}

}  // namespace Orvex::SQLEngine
