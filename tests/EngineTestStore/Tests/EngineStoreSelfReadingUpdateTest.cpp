// An UPDATE whose SET values read the table it changes, through the unixODBC Driver Manager into the
// engine-backed store, under every setting that changes the plan: every value is computed against the
// table as the statement found it, so the rows are those SQLite computes over a copy taken before the
// statement (SQLite itself updates in place, and its own answer is not the reference). A statement
// that fails leaves the table as it was.
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestStore/Tests/EngineStoreSettings.h"
#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using UpdateRows = std::vector<std::vector<std::string>>;

SQLCHAR* UpdateSql(const std::string& sql) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
}

constexpr const char* kUpdateRows[] = {
    "CREATE TABLE w (id INTEGER, a INTEGER, b INTEGER, v VARCHAR(3))",
    "INSERT INTO w VALUES (1, 10, 1, 'p'), (2, 20, NULL, 'q'), (3, 30, 3, NULL), (4, 40, 2, 'rs')",
};
constexpr const char* kUpdateColumns[] = {"a", "b", "v"};

struct SetValue {
    const char* column;
    // Reads the table being changed as "FROM w x".
    std::string value;
};

struct SelfReadingUpdate {
    std::vector<SetValue> sets;
    std::string condition;
};

// The target with each column's new value computed over the copy w0, which holds the rows as the
// statement found them.
UpdateRows RowsFromCopy(const SelfReadingUpdate& update) {
    const auto overCopy = [](std::string text) {
        for (size_t at = text.find("FROM w x"); at != std::string::npos; at = text.find("FROM w x", at)) {
            text.replace(at, 8, "FROM w0 x");
        }
        return text;
    };
    std::string query = "SELECT w.id";
    for (const char* column : kUpdateColumns) {
        std::string value = std::string("w.") + column;
        for (const SetValue& set : update.sets) {
            if (std::string(set.column) == column) {
                value = "CASE WHEN " + (update.condition.empty() ? "1 = 1" : overCopy(update.condition)) +
                        " THEN " + overCopy(set.value) + " ELSE w." + column + " END";
            }
        }
        query += ", " + value;
    }
    query += " FROM w0 w ORDER BY w.id";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const char* sql : kUpdateRows) {
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE w0 AS SELECT * FROM w", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr), SQLITE_OK) << query;
    UpdateRows rows;
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            row.emplace_back(text == nullptr ? "<NULL>" : reinterpret_cast<const char*>(text));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::string UpdateText(const SelfReadingUpdate& update) {
    std::string text = "UPDATE w SET ";
    for (size_t i = 0; i < update.sets.size(); ++i) {
        text += std::string(i == 0 ? "" : ", ") + update.sets[i].column + " = " + update.sets[i].value;
    }
    return update.condition.empty() ? text : text + " WHERE " + update.condition;
}

class EngineStoreSelfReadingUpdate : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const char* sql : kUpdateRows) {
            ASSERT_EQ(Run(sql), "") << sql;
        }
    }

    // Empty when the statement ran, else its SQLSTATE.
    std::string Run(const std::string& sql) {
        DriverManagerStatement statement(*m_connection);
        const SQLRETURN code = SQLExecDirect(statement.Handle(), UpdateSql(sql), SQL_NTS);
        return SQL_SUCCEEDED(code) || code == SQL_NO_DATA ? "" : statement.Error().substr(0, 5);
    }
    UpdateRows Table() {
        DriverManagerStatement statement(*m_connection);
        EXPECT_TRUE(SQL_SUCCEEDED(
            SQLExecDirect(statement.Handle(), UpdateSql("SELECT id, a, b, v FROM w ORDER BY id"), SQL_NTS)));
        return statement.Rows();
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
};

TEST_P(EngineStoreSelfReadingUpdate, EveryValueReadsTheTableAsTheStatementFoundIt) {
    const SelfReadingUpdate updates[] = {
        {{{"a", "a + (SELECT SUM(x.a) FROM w x WHERE x.id < w.id)"}}, ""},
        // Each column's value reads the other's old values, and a row's own old value.
        {{{"a", "(SELECT MAX(x.a) FROM w x WHERE x.id <> w.id)"},
          {"b", "(SELECT COUNT(*) FROM w x WHERE x.a > w.a)"}},
         ""},
        // The condition reads the target too, and only some rows change.
        {{{"a", "(SELECT MIN(x.a) FROM w x WHERE x.id > w.id)"}}, "w.a < (SELECT MAX(x.a) FROM w x)"},
        {{{"b", "CASE WHEN EXISTS (SELECT 1 FROM w x WHERE x.a = w.a + 10) THEN 7 ELSE 8 END"}},
         "w.id IN (SELECT x.id + 1 FROM w x)"},
        {{{"v", "(SELECT MIN(x.v) FROM w x WHERE x.id > w.id)"}, {"a", "a * 2"}}, "w.b IS NOT NULL"},
    };
    const UpdateRows before = Table();
    for (const SelfReadingUpdate& update : updates) {
        const std::string text = UpdateText(update);
        SCOPED_TRACE(text);
        ASSERT_EQ(Run(text), "");
        EXPECT_EQ(Table(), RowsFromCopy(update));
        ASSERT_EQ(Run("DELETE FROM w"), "");
        ASSERT_EQ(Run(kUpdateRows[1]), "");
        ASSERT_EQ(Table(), before);
    }
    EXPECT_EQ(RowsFromCopy(updates[0]), (UpdateRows{{"1", "<NULL>", "1", "p"},
                                                    {"2", "30", "<NULL>", "q"},
                                                    {"3", "60", "3", "<NULL>"},
                                                    {"4", "100", "2", "rs"}}));
}

// A value that cannot be computed, found while the values are computed or while they are written:
// the table stays as it was.
TEST_P(EngineStoreSelfReadingUpdate, AFailingStatementLeavesTheTableAsItWas) {
    const UpdateRows before = Table();
    const std::pair<const char*, const char*> failing[] = {
        {"UPDATE w SET a = 100 / (SELECT COUNT(*) FROM w x WHERE x.id > w.id)", "22012"},
        {"UPDATE w SET v = (SELECT MAX(x.v) FROM w x WHERE x.id < w.id) || 'zzz', a = 0", "22001"},
    };
    for (const auto& [sql, state] : failing) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Run(sql), state);
        EXPECT_EQ(Table(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreSelfReadingUpdate,
                         ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
