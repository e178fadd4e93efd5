// SqliteBenchSession: an in-memory SQLite database holding the same tables as the store beside it, for
// the benchmarks that run one statement on both sides. A failed call throws std::runtime_error with
// SQLite's message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace OrvexBench {

class SqliteBenchSession {
public:
    // Runs the statements that make the tables, in one transaction.
    explicit SqliteBenchSession(const std::vector<std::string>& tables) {
        Check(sqlite3_open(":memory:", &m_db), "sqlite3_open");
        Check(sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr), "BEGIN");
        for (const std::string& sql : tables) {
            Check(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), sql.substr(0, 80));
        }
        Check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), "COMMIT");
    }
    ~SqliteBenchSession() { sqlite3_close(m_db); }
    SqliteBenchSession(const SqliteBenchSession&) = delete;
    SqliteBenchSession& operator=(const SqliteBenchSession&) = delete;

    // Prepares and steps the statement, reading every column as text, as the store's side reads it;
    // answers the number of rows.
    int64_t Rows(const std::string& sql) {
        sqlite3_stmt* query = nullptr;
        Check(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &query, nullptr), sql.substr(0, 80));
        int64_t rows = 0;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(query); ++i) {
                benchmark::DoNotOptimize(sqlite3_column_text(query, i));
            }
            ++rows;
        }
        sqlite3_finalize(query);
        Check(rc, "sqlite3_step");
        return rows;
    }

private:
    void Check(int rc, const std::string& what) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE) {
            throw std::runtime_error(what + ": " + sqlite3_errmsg(m_db));
        }
    }

    sqlite3* m_db = nullptr;
};

}  // namespace OrvexBench
