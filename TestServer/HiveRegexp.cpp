#include "TestServer/HiveRegexp.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <sqlite3.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace Orvex::TestServer {

namespace {

icu::UnicodeString HiveRegexpText(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return icu::UnicodeString::fromUTF8(icu::StringPiece(bytes, sqlite3_value_bytes(value)));
}

// ICU's syntax is Java's for the constructs a pattern of Hive's uses. The compiled pattern is kept for
// the rows that follow while the statement gives the same one.
void HiveRegexpMatch(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto* pattern = static_cast<icu::RegexPattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<icu::RegexPattern> compiled;
    if (pattern == nullptr) {
        UParseError where;
        UErrorCode status = U_ZERO_ERROR;
        compiled.reset(icu::RegexPattern::compile(HiveRegexpText(values[0]), 0, where, status));
        if (U_FAILURE(status)) {
            sqlite3_result_error(
                context, ("invalid regular expression: " + std::string(u_errorName(status))).c_str(), -1);
            return;
        }
        pattern = compiled.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString value = HiveRegexpText(values[1]);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(value, status));
    const bool found = U_SUCCESS(status) && matcher->find(status);
    matcher.reset();
    if (compiled) {
        sqlite3_set_auxdata(context, 0, compiled.release(),
                            [](void* kept) { delete static_cast<icu::RegexPattern*>(kept); });
    }
    if (U_FAILURE(status)) {
        sqlite3_result_error(context, u_errorName(status), -1);
        return;
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

}  // namespace

void HiveRegexp::Register(sqlite3* db) {
    if (sqlite3_create_function(db, "regexp", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, HiveRegexpMatch,
                                nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot register the function regexp");
    }
}

}  // namespace Orvex::TestServer
