// HiveDateArithmetic: the date functions the translator's rewrites call, registered on the test server's
// connection: hive_date, which CAST(x AS DATE) becomes, and hive_add_interval, which a date or timestamp
// plus or minus an interval literal becomes.
#pragma once

struct sqlite3;

namespace Orvex::TestServer {

class HiveDateArithmetic {
public:
    // hive_date(text): "yyyy", "yyyy-m" or "yyyy-m-d", then optionally a time after a blank or "T", as
    // "yyyy-mm-dd"; NULL for any other text or a day the month lacks, as Spark casts.
    // hive_add_interval(value, months, microseconds): the date or timestamp moved on, the day kept
    // within the month a month count lands in; a date stays a date while whole days are added. NULL
    // when the value is not a date or timestamp. Throws std::runtime_error when SQLite refuses one.
    static void Register(sqlite3* db);
};

}  // namespace Orvex::TestServer
