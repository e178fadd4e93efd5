// BenchTable: the 1,000,000-row `bench` table as an SQLite virtual table. Its rows are computed
// from the row number as they are read, so start-up costs nothing and every query sees exactly the
// published values.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace Orvex::TestServer {

class BenchTable {
public:
    static constexpr int64_t kRowCount = 1000000;

    // Registers the module on a connection: every connection to the data needs it to read `bench`.
    static void RegisterModule(sqlite3* db);
    // Creates the table `bench` in the main schema, once per database, on a connection with the module.
    static void Create(sqlite3* db);

    // The values of row g (1-based), as the server sends them.
    static int64_t Big(int64_t g) { return g * 2654435761LL; }
    static double D(int64_t g) { return static_cast<double>(g) / 7.0; }
    // "row-" + g in 8 digits + "-" + the first 7 hex digits of MD5(decimal g)
    static std::string S(int64_t g);
    // 2020-01-01 00:00:00 + g * 1.234567 s, in Hive's timestamp text
    static std::string Ts(int64_t g);
    // g * 1234.5678 with 4 fraction digits
    static std::string Dec(int64_t g);
};

}  // namespace Orvex::TestServer
