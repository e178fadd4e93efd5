// Statements through the unixODBC Driver Manager into the engine-backed test store that lean on the
// optimizer: conditions of thousands of terms on a 1 MB thread, comma joins of forty tables in a
// shuffled order (their rows as SQLite's), and a scalar subquery whose own joins stand in a comparison.
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EndToEnd/StatementSteps.h"
#include "tests/EngineTestStore/Tests/EngineStoreWideTables.h"
#include "tests/SQLEngine/AEProcessor/AEOptimizer/ManyTableCommaJoin.h"
#include "tests/SQLEngine/AETree/SmallStack.h"
#include "tests/Watchdog.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using EndToEnd::ExecDirectStep;
using OptimizerRows = std::vector<std::vector<std::string>>;

constexpr int kOptimizerStoreNoPort = 0;
// Far above what the statements below take here, far below what they took when each term of a
// condition or each relation of a join cost a walk of the whole statement.
constexpr double kOptimizerStoreSeconds = 30.0;

// The rows of a query in the store, sorted, or one row holding the error; and the seconds it took.
OptimizerRows OptimizerStoreRows(const DriverManagerConnection& connection, const std::string& sql,
                                 double* seconds = nullptr) {
    DriverManagerStatement statement(connection);
    const auto start = std::chrono::steady_clock::now();
    if (!SQL_SUCCEEDED(ExecDirectStep(statement, sql))) {
        return {{"error: " + statement.Error()}};
    }
    OptimizerRows rows = statement.Rows();
    if (seconds != nullptr) {
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void OptimizerStoreRun(const DriverManagerConnection& connection,
                       const std::vector<std::string>& statements) {
    for (const std::string& sql : statements) {
        DriverManagerStatement statement(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << sql << ": " << statement.Error();
    }
}

// CREATE TABLE name (k INTEGER, v INTEGER) and one INSERT of its rows: k the row's number, v three times
// it.
std::vector<std::string> OptimizerTable(const std::string& name, int rows) {
    std::string insert = "INSERT INTO " + name + " VALUES ";
    for (int row = 0; row < rows; ++row) {
        insert += (row == 0 ? "(" : ", (") + std::to_string(row) + ", " + std::to_string(row * 3) + ")";
    }
    return {"CREATE TABLE " + name + " (k INTEGER, v INTEGER)", insert};
}

// "ca.k = cb.k AND cb.v <> -1 AND ca.v <> -2 ...": terms that exclude no row.
std::string OptimizerChain(int terms) {
    std::string sql = "ca.k = cb.k";
    for (int i = 1; i < terms; ++i) {
        sql += (i % 2 == 0 ? " AND ca.v <> " : " AND cb.v <> ") + std::to_string(-i);
    }
    return sql;
}

TEST(EngineStoreOptimizer, LongConditionsRunOnASmallStackInLittleTime) {
    constexpr int kRows = 20;
    DriverManagerConnection connection(kOptimizerStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    for (const char* table : {"ca", "cb"}) {
        OptimizerStoreRun(connection, OptimizerTable(table, kRows));
    }
    const std::string cases[] = {
        "SELECT ca.k, cb.v FROM ca, cb WHERE " + OptimizerChain(5000),
        "SELECT ca.k, cb.v FROM ca JOIN cb ON " + OptimizerChain(5000),
    };
    for (const std::string& sql : cases) {
        SCOPED_TRACE(sql.substr(0, 40));
        OptimizerRows rows;
        double seconds = 0;
        SQLEngine::Testing::RunOnSmallStack([&] { rows = OptimizerStoreRows(connection, sql, &seconds); });
        ASSERT_EQ(rows.size(), static_cast<size_t>(kRows)) << rows.at(0).at(0);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"0", "0"}));
        EXPECT_LT(seconds, kOptimizerStoreSeconds);
    }
}

// An in-memory SQLite database over the same statements.
class OptimizerSqlite {
public:
    OptimizerSqlite() { EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK); }
    ~OptimizerSqlite() { sqlite3_close(m_db); }
    OptimizerSqlite(const OptimizerSqlite&) = delete;
    OptimizerSqlite& operator=(const OptimizerSqlite&) = delete;

    void Run(const std::vector<std::string>& statements) {
        for (const std::string& sql : statements) {
            EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
    }
    // Sorted, each value as text.
    OptimizerRows Rows(const std::string& sql) {
        sqlite3_stmt* query = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &query, nullptr), SQLITE_OK) << sql;
        OptimizerRows rows;
        while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(query); ++i) {
                const unsigned char* text = sqlite3_column_text(query, i);
                row.emplace_back(text == nullptr ? "<NULL>" : reinterpret_cast<const char*>(text));
            }
        }
        sqlite3_finalize(query);
        std::sort(rows.begin(), rows.end());
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

// Tables r0, r1 ... of 10 rows, in the store and in SQLite alike.
void OptimizerManyTables(const DriverManagerConnection& connection, OptimizerSqlite& sqlite, int count) {
    for (int i = 0; i < count; ++i) {
        const std::vector<std::string> table = OptimizerTable(SQLEngine::Testing::ManyTableName(i), 10);
        OptimizerStoreRun(connection, table);
        sqlite.Run(table);
    }
}

// Forty tables of 10 rows, their comparisons chaining them or linking each to any earlier one, and a
// filter on one.
TEST(EngineStoreOptimizer, ManyTableCommaJoinsGiveSqlitesRowsInLittleTime) {
    constexpr int kTables = 40;
    // The program's memory budget is too small for forty indexes of joins.
    DriverManagerConnection connection(kOptimizerStoreNoPort, "IndexedJoins=N;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    OptimizerSqlite sqlite;
    OptimizerManyTables(connection, sqlite, kTables);
    for (const bool chain : {true, false}) {
        const std::string sql = SQLEngine::Testing::ManyTableCommaJoin("r0.k, r39.v", kTables, chain,
                                                                       chain ? 3 : 4, {"r7.v < 15"});
        SCOPED_TRACE(sql);
        double seconds = 0;
        const OptimizerRows rows = OptimizerStoreRows(connection, sql, &seconds);
        EXPECT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows, sqlite.Rows(sql));
        EXPECT_LT(seconds, kOptimizerStoreSeconds);
    }
}

// Joins nested to the right, each second input the join of the tables after it (full, left and cross
// joins, an inequality no index serves), give SQLite's rows in a time bounded by SQLite's for the
// same statements in the same run. Read again for every row of the first input, such a chain of eight
// tables of 10 rows cost 10^8 moves.
TEST(EngineStoreOptimizer, JoinsNestedToTheRightGiveSqlitesRowsInATimeBoundBySqlites) {
    constexpr int kTables = 8;
    // Far above what the statements take here, far below what they took when every level was read
    // again for every row above it: the program stops there, naming the statement.
    constexpr std::chrono::seconds kMostSeconds(60);
    DriverManagerConnection connection(kOptimizerStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    OptimizerSqlite sqlite;
    OptimizerManyTables(connection, sqlite, kTables);
    const auto chain = [](const char* join, const char* comparison) {
        std::string sql = "r" + std::to_string(kTables - 1);
        for (int i = kTables - 2; i >= 0; --i) {
            const std::string left = "r" + std::to_string(i);
            const std::string right = "r" + std::to_string(i + 1);
            sql = left + join + (i < kTables - 2 ? "(" + sql + ")" : sql) + " ON " + left + ".k" +
                  comparison + right + ".k";
        }
        return sql;
    };
    const std::string cases[] = {
        "SELECT r0.v, r7.v FROM " + chain(" FULL OUTER JOIN ", " = "),
        "SELECT r0.v, r7.v FROM " + chain(" LEFT JOIN ", " + 0 = "),
        "SELECT COUNT(*) FROM r0 CROSS JOIN (r1 FULL OUTER JOIN r2 ON r1.v <> r2.k CROSS JOIN (r3 FULL OUTER "
        "JOIN (r4 LEFT JOIN r5 ON r4.k = r5.k) ON r3.v = r5.k))",
    };
    for (const std::string& sql : cases) {
        SCOPED_TRACE(sql);
        const auto start = std::chrono::steady_clock::now();
        const OptimizerRows expected = sqlite.Rows(sql);
        const double sqliteSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        DriverManagerStatement statement(connection);
        const Orvex::Testing::Watchdog watchdog(kMostSeconds, sql);
        const auto storeStart = std::chrono::steady_clock::now();
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << statement.Error();
        OptimizerRows rows = statement.Rows();
        const double storeSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - storeStart).count();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, expected);
        EXPECT_LT(storeSeconds, 50 * sqliteSeconds + 2.0) << "SQLite took " << sqliteSeconds << " s";
    }
}

// A scalar subquery standing in a comparison runs about as fast as the same query on its own: its
// conditions are placed as that query's are. Unplaced, its joins ran as a filtered cross product.
TEST(EngineStoreOptimizer, AScalarSubqueryInAComparisonRunsAsFastAsItsQueryAlone) {
    constexpr int kRows = 200;
    DriverManagerConnection connection(kOptimizerStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    for (const char* table : {"sv", "sw", "sx"}) {
        OptimizerStoreRun(connection, OptimizerTable(table, kRows));
    }
    OptimizerStoreRun(connection, OptimizerTable("su", 1));
    const std::string subquery =
        "SELECT COUNT(*) FROM sv, sw, sx WHERE sv.k = sw.k AND sw.k = sx.k AND sx.v = 30";
    double alone = 0;
    EXPECT_EQ(OptimizerStoreRows(connection, subquery, &alone), (OptimizerRows{{"1"}}));
    for (const std::string& sql : {"SELECT su.k FROM su WHERE su.k < (" + subquery + ")",
                                   "SELECT su.k FROM su WHERE su.v = 5 OR su.k < (" + subquery + ")"}) {
        SCOPED_TRACE(sql);
        double seconds = 0;
        EXPECT_EQ(OptimizerStoreRows(connection, sql, &seconds), (OptimizerRows{{"0"}}));
        EXPECT_LT(seconds, 10 * alone + 2.0);
    }
}

// Tables of 10 rows chained by equalities beside a scalar subquery comparing one of them: the subquery's
// own aggregate does not keep the equalities from joining. They were left a filter over the cross product
// of every table, 10^8 rows for eight.
TEST(EngineStoreOptimizer, AScalarSubqueryConjunctLeavesACommaJoinItsJoins) {
    constexpr int kTables = 8;
    DriverManagerConnection connection(kOptimizerStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    OptimizerSqlite sqlite;
    OptimizerManyTables(connection, sqlite, kTables);
    const std::string sql = SQLEngine::Testing::ManyTableCommaJoin("r0.k, r7.v", kTables, true, 5,
                                                                   {"r0.v = (SELECT MAX(r1.v) FROM r1)"});
    SCOPED_TRACE(sql);
    double seconds = 0;
    const OptimizerRows rows = OptimizerStoreRows(connection, sql, &seconds);
    EXPECT_EQ(rows, (OptimizerRows{{"9", "27"}}));
    EXPECT_EQ(rows, sqlite.Rows(sql));
    EXPECT_LT(seconds, 5.0);
}

// The same conditions written in ON or in WHERE take about the same time, and a condition's equality is
// the join's key whatever else stands beside it: a scalar subquery, or thousands of terms. Before, an ON
// of thousands of terms cost the optimizer the square of their number, and a join whose condition held
// anything but equalities tested all of it on every pair of rows, the equality last.
TEST(EngineStoreOptimizer, AJoinsEqualityIsItsKeyWhateverStandsBesideIt) {
    constexpr int kTerms = 500;
    std::string terms = "e0.k = e1.k";
    for (int i = 1; i < kTerms; ++i) {
        terms += " AND e0.v <> e1.v + " + std::to_string(1000 + i);
    }
    struct Form {
        std::string on;
        std::string where;
    };
    const Form forms[] = {
        {"SELECT COUNT(*), MAX(e1.v) FROM e0 JOIN e1 ON " + terms,
         "SELECT COUNT(*), MAX(e1.v) FROM e0, e1 WHERE " + terms},
        {"SELECT COUNT(*), MAX(e1.v) FROM e0 JOIN e1 ON e0.v = e1.v WHERE e1.k = (SELECT 3)",
         "SELECT COUNT(*), MAX(e1.v) FROM e0, e1 WHERE e0.v = e1.v AND e1.k = (SELECT 3)"},
    };
    for (const char* keys : {"IndexedJoins=N;", "IndexedJoins=Y;"}) {
        SCOPED_TRACE(keys);
        DriverManagerConnection connection(kOptimizerStoreNoPort, keys);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        std::vector<std::string> tables = OptimizerTable("e0", 100);
        for (std::string& statement : OptimizerTable("e1", 100)) {
            tables.push_back(std::move(statement));
        }
        OptimizerStoreRun(connection, tables);
        OptimizerSqlite sqlite;
        sqlite.Run(tables);
        for (const Form& form : forms) {
            SCOPED_TRACE(form.where.substr(0, 60));
            double onSeconds = 0;
            double whereSeconds = 0;
            const OptimizerRows on = OptimizerStoreRows(connection, form.on, &onSeconds);
            EXPECT_EQ(on, OptimizerStoreRows(connection, form.where, &whereSeconds));
            if (form.where.size() < 1000) {
                EXPECT_EQ(on, sqlite.Rows(form.where));
            }
            EXPECT_LT(onSeconds, 4 * whereSeconds + 0.25);
            EXPECT_LT(whereSeconds, 4 * onSeconds + 0.25);
        }
    }
}

// A derived table whose rows need correlated subqueries, on the padded side of an outer join, is computed
// once per execution as an uncorrelated one is, and not again for every row of the preserved side: the
// join's condition stays with the join.
TEST(EngineStoreOptimizer, ADerivedTableOnAnOuterJoinsPaddedSideIsComputedOnce) {
    constexpr int kRows = 200;
    const std::string derived =
        "SELECT q.k, q.v FROM q WHERE EXISTS (SELECT 1 FROM r WHERE r.k = q.k) AND "
        "q.v >= (SELECT MIN(r.v) FROM r WHERE r.k = q.k)";
    const std::string cases[] = {
        "SELECT COUNT(d.v), SUM(d.v) FROM p LEFT JOIN (" + derived + ") d ON p.k = d.k",
        "SELECT COUNT(d.v), SUM(p.k) FROM (" + derived + ") d RIGHT JOIN p ON p.k = d.k AND p.v > 3",
        "SELECT COUNT(*) FROM p LEFT JOIN (" + derived + ") d ON p.k < d.k WHERE d.k IS NULL",
    };
    for (const char* keys : {"IndexedJoins=N;CacheBaseTables=N;", "IndexedJoins=Y;CacheBaseTables=Y;"}) {
        SCOPED_TRACE(keys);
        DriverManagerConnection connection(kOptimizerStoreNoPort, keys);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        OptimizerSqlite sqlite;
        for (const char* table : {"p", "q", "r"}) {
            // Half of q's rows find a row of r.
            const std::vector<std::string> statements =
                OptimizerTable(table, table[0] == 'r' ? kRows / 2 : kRows);
            OptimizerStoreRun(connection, statements);
            sqlite.Run(statements);
        }
        double alone = 0;
        OptimizerStoreRows(connection, "SELECT COUNT(*) FROM (" + derived + ") d", &alone);
        for (const std::string& sql : cases) {
            SCOPED_TRACE(sql);
            double seconds = 0;
            EXPECT_EQ(OptimizerStoreRows(connection, sql, &seconds), sqlite.Rows(sql));
            // Computed for each of the 200 preserved rows, it took 200 times as long.
            EXPECT_LT(seconds, 20 * alone + 1.0);
        }
    }
}

// The bytes this process has written so far, to files and pipes alike.
int64_t OptimizerWrittenBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    int64_t value = 0;
    while (io >> key >> value) {
        if (key == "wchar:") {
            return value;
        }
    }
    return -1;
}

// A left join of a table with an inner join of two wide tables, which it reads again for every row of
// the first: what the engine keeps of the inner join to read it again holds only the columns the
// statement reads and stays in memory, and none is kept where reading it again saves nothing. A copy
// of every column went to the swap file and was read back from it for every row of the first table.
TEST(EngineStoreOptimizer, AWideJoinReadAgainStaysInMemory) {
    // Less than one block of a temporary table: nothing was swapped out.
    constexpr int64_t kSwapBlockBytes = 16384;
    const std::vector<std::string> tables = EngineStoreWideTables(10, 100);
    OptimizerSqlite sqlite;
    sqlite.Run(tables);
    for (const char* keys : {"IndexedJoins=N;", "IndexedJoins=Y;"}) {
        SCOPED_TRACE(keys);
        DriverManagerConnection connection(kOptimizerStoreNoPort, keys);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        OptimizerStoreRun(connection, tables);
        for (const char* sql : {
                 "SELECT COUNT(*), MAX(c.s1 || b.s2) FROM a LEFT JOIN (b JOIN c ON b.k < c.k) ON a.k = b.k - "
                 "1",
                 "SELECT a.k, c.i9, b.s4 FROM a LEFT JOIN (b JOIN c ON b.k < c.k) ON a.k = b.k - 1",
                 "SELECT a.k, c.i9, b.s4 FROM a LEFT JOIN (b JOIN c ON b.k = c.k - 1) ON a.k = b.k - 1",
             }) {
            SCOPED_TRACE(sql);
            const int64_t before = OptimizerWrittenBytes();
            const OptimizerRows rows = OptimizerStoreRows(connection, sql);
            EXPECT_LT(OptimizerWrittenBytes() - before, kSwapBlockBytes);
            EXPECT_EQ(rows, sqlite.Rows(sql));
        }
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
