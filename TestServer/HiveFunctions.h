// HiveFunctions: Hive's functions that SQLite lacks or reads differently, registered on the test
// server's connection so that generated HiveQL gives the values a Hive server would.
#pragma once

struct sqlite3;

namespace Orvex::TestServer {

class HiveFunctions {
public:
    // CONCAT (NULL when any argument is NULL), UNHEX, DECODE (from ISO-8859-1 or UTF-8), HEX (an integer as
    // its hexadecimal digits, as Hive writes it, not the digits of its decimal text), from_utc_timestamp
    // (zero offsets only; any other zone is an error, since the test data has none) and unix_timestamp (the
    // text read as UTC; without an argument, now), and the ODBC-named functions Hive has that SQLite lacks or
    // reads otherwise: ascii, ucase, lcase, locate, repeat, space, year, month, day/dayofmonth, hour, minute,
    // second, the one-argument log (natural) and rand (seeded as Hive seeds it), and hive_boolean and
    // hive_double, which CAST(x AS BOOLEAN) and CAST(x AS DOUBLE) become, with the date functions
    // (HiveDateArithmetic) and Hive's LIKE (HiveLike). Throws std::runtime_error when SQLite refuses one.
    static void Register(sqlite3* db);
};

}  // namespace Orvex::TestServer
