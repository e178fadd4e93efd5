// HiveRegexp: Hive's RLIKE on the test server: SQLite's REGEXP operator, which the translator writes for
// it, matched as Java matches a regular expression anywhere in the value.
#pragma once

struct sqlite3;

namespace Orvex::TestServer {

class HiveRegexp {
public:
    // regexp(pattern, value): NULL when either is NULL; an invalid pattern is the statement's error.
    // Throws std::runtime_error when SQLite refuses the function.
    static void Register(sqlite3* db);

    HiveRegexp() = delete;
};

}  // namespace Orvex::TestServer
