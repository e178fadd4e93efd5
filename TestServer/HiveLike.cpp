#include "TestServer/HiveLike.h"

#include <stdexcept>

#include <sqlite3.h>

namespace Orvex::TestServer {

namespace {

// Bytes of the UTF-8 character at text[at], one for a byte that starts none.
size_t HiveLikeCharacterLength(const std::string& text, size_t at) {
    size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

void HiveLikeFunction(sqlite3_context* context, int count, sqlite3_value** values) {
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    auto text = [values](int i) {
        const unsigned char* bytes = sqlite3_value_text(values[i]);
        return bytes != nullptr
                   ? std::string(reinterpret_cast<const char*>(bytes), sqlite3_value_bytes(values[i]))
                   : std::string();
    };
    const std::string escape = count == 3 ? text(2) : std::string("\\");
    if (escape.size() != 1) {
        sqlite3_result_error(context, "the ESCAPE clause takes one character", -1);
        return;
    }
    sqlite3_result_int(context, HiveLike::Matches(text(0), text(1), escape[0]) ? 1 : 0);
}

}  // namespace

bool HiveLike::Matches(const std::string& pattern, const std::string& value, char escape) {
    size_t p = 0;
    size_t v = 0;
    // Where the last "%" stood and the value position it was last tried at, for backtracking.
    size_t starPattern = std::string::npos;
    size_t starValue = 0;
    while (v < value.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            starPattern = ++p;
            starValue = v;
            continue;
        }
        if (p < pattern.size()) {
            const bool escaped = escape != 0 && pattern[p] == escape && p + 1 < pattern.size();
            const size_t at = escaped ? p + 1 : p;
            const size_t length = HiveLikeCharacterLength(pattern, at);
            const size_t valueLength = HiveLikeCharacterLength(value, v);
            if ((!escaped && pattern[at] == '_') || pattern.compare(at, length, value, v, valueLength) == 0) {
                p = at + length;
                v += valueLength;
                continue;
            }
        }
        if (starPattern == std::string::npos) {
            return false;
        }
        starValue += HiveLikeCharacterLength(value, starValue);
        p = starPattern;
        v = starValue;
    }
    while (p < pattern.size() && pattern[p] == '%') {
        ++p;
    }
    return p == pattern.size();
}

void HiveLike::Register(sqlite3* db) {
    for (const int arguments : {2, 3}) {
        if (sqlite3_create_function(db, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                    HiveLikeFunction, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot register LIKE");
        }
    }
}

}  // namespace Orvex::TestServer
