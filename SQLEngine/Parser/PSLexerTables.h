// PSLexerTables: the scanner's constant tables (keywords, ODBC type names, timestamp-interval names) and
// their case-blind lookups.
#pragma once

#include <cstddef>

namespace Orvex::SQLEngine {

class PSLexerTables {
public:
    // The keyword's token, or 0 when the word is no keyword. ASCII letters match either case.
    static int LookupKeyword(const char* word, std::size_t length);

    // The fourteen keywords that may also stand as identifiers carry their text as written.
    static bool KeywordHasValue(int token);

    // The table's own (upper-case) spelling of an ODBC SQL type name, or null.
    static const char* FindSqlTypeName(const char* word, std::size_t length);

    static bool IsSqlTsiName(const char* word, std::size_t length);
};

}  // namespace Orvex::SQLEngine
