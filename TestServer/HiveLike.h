// HiveLike: LIKE as Hive and Spark read it, in place of SQLite's: case-sensitive, "_" one character
// (not one byte), and a backslash in the pattern escaping the character after it when the statement
// names no ESCAPE character (SQLite reads a backslash as itself and ignores the case of ASCII letters).
#pragma once

#include <string>

struct sqlite3;

namespace Orvex::TestServer {

class HiveLike {
public:
    // The pattern's "%" matches any text, "_" any one character; escape (0 for none) makes the
    // character after it stand for itself, and a lone escape at the end stands for itself too.
    static bool Matches(const std::string& pattern, const std::string& value, char escape);

    // Replaces SQLite's like(pattern, value) and like(pattern, value, escape), which x LIKE y
    // [ESCAPE e] call. Throws std::runtime_error when SQLite refuses them.
    static void Register(sqlite3* db);
};

}  // namespace Orvex::TestServer
