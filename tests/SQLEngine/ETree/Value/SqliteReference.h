// SqliteReference: one expression evaluated by SQLite in process, the reference for the scalar
// functions it shares with the engine.
#pragma once

#include <sqlite3.h>

#include <string>

#include <gtest/gtest.h>

namespace Orvex::SQLEngine::Testing {

class SqliteReference {
public:
    SqliteReference() { EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK); }
    ~SqliteReference() { sqlite3_close(m_db); }
    SqliteReference(const SqliteReference&) = delete;
    SqliteReference& operator=(const SqliteReference&) = delete;

    // The value of "SELECT expression" as a double, or as text; NULL gives isNull.
    double Double(const std::string& expression, bool* isNull = nullptr) {
        return Query(expression, isNull, [](sqlite3_stmt* s) { return sqlite3_column_double(s, 0); });
    }
    std::string Text(const std::string& expression, bool* isNull = nullptr) {
        return Query(expression, isNull, [](sqlite3_stmt* s) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, 0));
        });
    }

private:
    template <class Read>
    auto Query(const std::string& expression, bool* isNull, Read read) -> decltype(read(nullptr)) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT " + expression;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW) << sql;
        const bool null = sqlite3_column_type(statement, 0) == SQLITE_NULL;
        if (isNull != nullptr) {
            *isNull = null;
        }
        auto value = null ? decltype(read(nullptr))() : read(statement);
        sqlite3_finalize(statement);
        return value;
    }

    sqlite3* m_db = nullptr;
};

}  // namespace Orvex::SQLEngine::Testing
