// HiveQLTranslator: rewrites the HiveQL surface forms that SQLite spells differently, so that a
// statement a Hive server would accept runs on the test server's SQLite data with Hive's meaning.
#pragma once

#include <string>

namespace Orvex::TestServer {

class HiveQLTranslator {
public:
    // Outside literals and quoted names:
    //   'it\'s'                 => 'it''s'   (Hive's backslash escapes decoded; a doubled quote is
    //                                          kept as one quote too, as SQLite reads it)
    //   default.t, `default`.t  => main.t
    //   INSERT INTO TABLE t     => INSERT INTO t
    //   DATE '2020-01-31'       => '2020-01-31'   (likewise TIMESTAMP '...')
    //   CAST(x AS STRING)       => CAST(x AS TEXT) (SQLite gives STRING numeric affinity)
    //   CAST(x AS BINARY)       => CAST(x AS BLOB) (the bytes of the text, not a number)
    //   CAST(x AS DOUBLE)       => hive_double(x)  (likewise FLOAT: 'NaN' and 'Infinity' are values)
    //   a / b                   => a * 1.0 / b    (Hive's division gives DOUBLE even for integers)
    //   "text"                  => 'text'         (a string literal, as Hive and Spark read it)
    //   CAST(x AS DATE)         => hive_date(x)   (SQLite's affinity would make a date a number)
    //   d + INTERVAL '1' DAY    => hive_add_interval(d, 0, 86400000000)   (months, microseconds)
    //   INTERVAL '1-2' YEAR TO MONTH alone => '1-2'   (the text a server gives for it)
    // A NUL inside a literal becomes char(0) joined to the rest. An unterminated literal or quoted
    // name is copied as it stands, for SQLite to report. A CHAR or VARCHAR length Hive refuses throws
    // ServerError.
    static std::string Translate(const std::string& hiveQL);
};

}  // namespace Orvex::TestServer
