// Queries through the unixODBC Driver Manager into the engine-backed test store whose tables have
// indexes: read through index seeks (IndexSeeks=Y) they give the rows they give without (and, where
// SQLite reads the same SQL alike, SQLite's), for equality, ranges, NULL tests, converted values,
// partial two-column keys, intersected indexes, screened and residual filters, parameters, and seeks
// inside a join's second input or a subquery that take their value from the outer row. The execution
// tree's log shows the index read for a seek only, and joins through an index built on their second
// input (IndexedJoins=Y) give the rows of the nested loop, on long keys and blank-padded keys too.
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Support/OrvexSettingReader.h"
#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using SeekRows = std::vector<std::vector<std::string>>;

constexpr int kSeekStoreNoPort = 0;
constexpr int kSeekTableRows = 120;

// T (ID, A, B, C): A cycles 0..9 with NULLs, B "b0".."b6" with NULLs, C 0..3; U (K, V) with K 0..11.
std::vector<std::string> SeekTableSetup() {
    std::vector<std::string> sql{"CREATE TABLE T (ID INTEGER, A INTEGER, B VARCHAR(10), C INTEGER)",
                                 "CREATE TABLE U (K INTEGER, V VARCHAR(10))"};
    for (int i = 0; i < kSeekTableRows; ++i) {
        const std::string a = i % 13 == 0 ? "NULL" : std::to_string(i % 10);
        const std::string b = i % 11 == 0 ? "NULL" : "'b" + std::to_string(i % 7) + "'";
        sql.push_back("INSERT INTO T VALUES (" + std::to_string(i) + ", " + a + ", " + b + ", " +
                      std::to_string(i % 4) + ")");
    }
    for (int k = 0; k < 16; ++k) {
        const std::string key = k == 15 ? "NULL" : std::to_string(k % 12);
        sql.push_back("INSERT INTO U VALUES (" + key + ", 'v" + std::to_string(k) + "')");
    }
    return sql;
}

const std::vector<std::string>& SeekIndexSetup() {
    static const std::vector<std::string> sql{"CREATE INDEX IA ON T (A)", "CREATE INDEX IAB ON T (A, B)",
                                              "CREATE INDEX IC ON T (C)", "CREATE INDEX IB ON T (B)",
                                              "CREATE INDEX UK ON U (K)"};
    return sql;
}

class SeekConnection {
public:
    explicit SeekConnection(const std::string& keys) : m_connection(kSeekStoreNoPort, keys) {}

    bool Connected() const { return m_connection.Connected(); }
    const std::string& ConnectError() const { return m_connection.Error(); }

    // The statement's error, or "" when it succeeded.
    std::string Execute(const std::string& sql) {
        DriverManagerStatement statement(m_connection);
        const SQLRETURN rc = SQLExecDirect(
            statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
        return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA ? std::string() : sql + ": " + statement.Error();
    }
    // The rows, or one row holding the error. Integer parameters; a null entry is NULL.
    SeekRows Query(const std::string& sql, const std::vector<const int32_t*>& parameters = {}) {
        DriverManagerStatement statement(m_connection);
        std::vector<SQLLEN> indicators(parameters.size());
        for (size_t i = 0; i < parameters.size(); ++i) {
            indicators[i] = parameters[i] == nullptr ? SQL_NULL_DATA : 0;
            SQLBindParameter(statement.Handle(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                             SQL_C_SLONG, SQL_INTEGER, 0, 0, const_cast<int32_t*>(parameters[i]), 0,
                             &indicators[i]);
        }
        const SQLRETURN rc = SQLExecDirect(
            statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
        if (!SQL_SUCCEEDED(rc)) {
            return {{"error: " + statement.Error()}};
        }
        return statement.Rows();
    }
    // The rows table's cursors have moved to so far.
    int64_t RowsRead(const std::string& table) {
        const SeekRows rows = Query("SELECT NAME, READS FROM ENGINE_READS");
        EXPECT_FALSE(rows.empty());
        for (const std::vector<std::string>& row : rows) {
            EXPECT_EQ(row.size(), 2U) << row.at(0);
            if (row.size() == 2 && row[0] == table) {
                return std::stoll(row[1]);
            }
        }
        return -1;
    }

private:
    DriverManagerConnection m_connection;
};

// SQLite in process over the same rows.
class SeekSqlite {
public:
    SeekSqlite() { sqlite3_open(":memory:", &m_db); }
    ~SeekSqlite() { sqlite3_close(m_db); }
    SeekSqlite(const SeekSqlite&) = delete;
    SeekSqlite& operator=(const SeekSqlite&) = delete;

    std::string Execute(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) {
            return {};
        }
        std::string text = sql + ": " + (error != nullptr ? error : "");
        sqlite3_free(error);
        return text;
    }
    SeekRows Query(const std::string& sql, const std::vector<const int32_t*>& parameters = {}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            return {{std::string("error: ") + sqlite3_errmsg(m_db)}};
        }
        for (size_t i = 0; i < parameters.size(); ++i) {
            if (parameters[i] == nullptr) {
                sqlite3_bind_null(statement, static_cast<int>(i + 1));
            } else {
                sqlite3_bind_int(statement, static_cast<int>(i + 1), *parameters[i]);
            }
        }
        SeekRows rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row.emplace_back(text == nullptr ? "<NULL>" : reinterpret_cast<const char*>(text));
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

SeekRows SortedSeekRows(SeekRows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

struct SeekQuery {
    const char* sql;
    // SQLite reads the statement alike.
    bool isSqliteAlike;
    std::vector<const int32_t*> parameters;
};

class EngineIndexSeekTest : public ::testing::Test {
protected:
    // Connections with the indexes sought and without, set up alike; SQLite with the same rows.
    void Start(const std::string& extraKeys) {
        m_seeking = std::make_unique<SeekConnection>("IndexSeeks=Y;" + extraKeys);
        m_scanning = std::make_unique<SeekConnection>("IndexSeeks=N;" + extraKeys);
        ASSERT_TRUE(m_seeking->Connected()) << m_seeking->ConnectError();
        ASSERT_TRUE(m_scanning->Connected()) << m_scanning->ConnectError();
        for (const std::string& sql : SeekTableSetup()) {
            ASSERT_EQ(m_seeking->Execute(sql), "");
            ASSERT_EQ(m_scanning->Execute(sql), "");
            ASSERT_EQ(m_sqlite.Execute(sql), "");
        }
        for (const std::string& sql : SeekIndexSetup()) {
            ASSERT_EQ(m_seeking->Execute(sql), "");
            ASSERT_EQ(m_scanning->Execute(sql), "");
        }
    }

    void ExpectSameRows(const std::vector<SeekQuery>& queries, bool withSqlite) {
        for (const SeekQuery& query : queries) {
            SCOPED_TRACE(query.sql);
            const SeekRows sought = SortedSeekRows(m_seeking->Query(query.sql, query.parameters));
            const SeekRows scanned = SortedSeekRows(m_scanning->Query(query.sql, query.parameters));
            EXPECT_EQ(sought, scanned);
            EXPECT_FALSE(scanned.empty());
            if (withSqlite && query.isSqliteAlike) {
                EXPECT_EQ(sought, SortedSeekRows(m_sqlite.Query(query.sql, query.parameters)));
            }
        }
    }

    std::unique_ptr<SeekConnection> m_seeking;
    std::unique_ptr<SeekConnection> m_scanning;
    SeekSqlite m_sqlite;
};

const int32_t kSeekThree = 3;
const int32_t kSeekFive = 5;

const std::vector<SeekQuery>& SeekQueries() {
    static const std::vector<SeekQuery> queries{
        {"SELECT ID FROM T WHERE A = 3", true, {}},
        {"SELECT ID, B FROM T WHERE A < 2", true, {}},
        {"SELECT ID FROM T WHERE A <= 2", true, {}},
        {"SELECT ID FROM T WHERE A > 7", true, {}},
        {"SELECT ID FROM T WHERE A >= 7", true, {}},
        {"SELECT ID FROM T WHERE A BETWEEN 2 AND 4", true, {}},
        {"SELECT ID FROM T WHERE A > 2 AND A < 5", true, {}},
        {"SELECT ID FROM T WHERE A IS NULL", true, {}},
        {"SELECT ID FROM T WHERE A IS NOT NULL", true, {}},
        {"SELECT ID FROM T WHERE B IS NULL", true, {}},
        // Values of another type: converted, and a fraction an integer never equals.
        {"SELECT ID FROM T WHERE A = 2.0", true, {}},
        {"SELECT ID FROM T WHERE A = 2.4 OR ID = 1", true, {}},
        {"SELECT ID FROM T WHERE A < 2.5", true, {}},
        {"SELECT ID FROM T WHERE A > -2.5 AND A <= 1.5", true, {}},
        {"SELECT ID FROM T WHERE A < 99999999999", true, {}},
        // Two-column keys, whole and partial.
        {"SELECT ID FROM T WHERE A = 3 AND B = 'b2'", true, {}},
        {"SELECT ID FROM T WHERE A = 4 AND B > 'b3'", true, {}},
        {"SELECT ID FROM T WHERE A = 5 AND B IS NULL", true, {}},
        {"SELECT ID FROM T WHERE B = 'b4'", true, {}},
        // Two indexes intersected, and residual filters screened on the entry or left above.
        {"SELECT ID FROM T WHERE A = 3 AND C = 1", true, {}},
        {"SELECT ID FROM T WHERE A = 6 AND C = 0 AND B = 'b2'", true, {}},
        {"SELECT ID FROM T WHERE A = 3 AND B <> 'b1'", true, {}},
        {"SELECT ID FROM T WHERE A = 3 AND ID > 60", true, {}},
        // A covering index alone.
        {"SELECT A FROM T WHERE A > 5", true, {}},
        {"SELECT A, B FROM T WHERE A = 1", true, {}},
        // Parameters as seek values, NULL too.
        {"SELECT ID FROM T WHERE A = ?", true, {&kSeekThree}},
        {"SELECT ID FROM T WHERE A BETWEEN ? AND ?", true, {&kSeekThree, &kSeekFive}},
        {"SELECT ID FROM T WHERE A = ? OR ID = 7", true, {nullptr}},
        // Seeks whose value comes from the first input's row or the outer query's.
        {"SELECT U.K, T.ID FROM U JOIN T ON T.A = U.K", true, {}},
        {"SELECT U.K, T.ID FROM U INNER JOIN T ON T.A = U.K AND T.C = 2", true, {}},
        {"SELECT U.V, T.ID FROM U LEFT OUTER JOIN T ON T.A = U.K AND T.C = 1", true, {}},
        {"SELECT U.K, T.ID FROM U, T WHERE T.A < U.K AND T.C = 3 AND U.K < 3", true, {}},
        {"SELECT U.V FROM U WHERE EXISTS (SELECT 1 FROM T WHERE T.A = U.K AND T.C = 2)", true, {}},
        {"SELECT U.V FROM U WHERE NOT EXISTS (SELECT 1 FROM T WHERE T.A = U.K)", true, {}},
        {"SELECT U.K, S.N FROM U JOIN (SELECT A, COUNT(*) AS N FROM T GROUP BY A) S ON S.A = U.K", true, {}},
        {"SELECT U.K, S.ID FROM U JOIN (SELECT DISTINCT ID, A FROM T) S ON S.A = U.K", true, {}},
        {"SELECT U.K, (SELECT COUNT(*) FROM T WHERE T.A = U.K) FROM U", true, {}},
        {"SELECT ID FROM T WHERE A = (SELECT MAX(K) FROM U WHERE K < 5)", true, {}},
        {"SELECT U.K, S.ID FROM U JOIN (SELECT ID, A FROM T WHERE A = (SELECT MIN(K) + 2 FROM U)) S "
         "ON S.A = U.K",
         true,
         {}},
        {"SELECT U.K, T.ID FROM U JOIN T ON T.A = U.K WHERE U.K IN (SELECT C FROM T WHERE ID < 5) ORDER BY 2",
         true,
         {}},
    };
    return queries;
}

TEST_F(EngineIndexSeekTest, SeeksGiveTheRowsOfTheScan) {
    Start("");
    ExpectSameRows(SeekQueries(), true);
}

TEST_F(EngineIndexSeekTest, SeeksGiveTheRowsOfTheScanUnderNullAsEmpty) {
    Start("NullAsEmpty=Y;");
    ASSERT_EQ(m_seeking->Execute("INSERT INTO T VALUES (500, 3, '', 1)"), "");
    ASSERT_EQ(m_scanning->Execute("INSERT INTO T VALUES (500, 3, '', 1)"), "");
    ExpectSameRows(SeekQueries(), false);
    ExpectSameRows({{"SELECT ID FROM T WHERE A = 3 AND B IS NULL", false, {}},
                    {"SELECT ID FROM T WHERE B = ''", false, {}},
                    {"SELECT ID FROM T WHERE A = 3 AND B < 'b2'", false, {}},
                    {"SELECT ID FROM T WHERE A = 3 AND B <= ''", false, {}},
                    {"SELECT ID FROM T WHERE A = 3 AND B IS NOT NULL", false, {}},
                    {"SELECT ID FROM T WHERE B >= '' AND B < 'b1'", false, {}}},
                   false);
}

// Indexes that answer the planner differently: preferred, without partial keys, ranges, NULL or
// not-null seeks, without bookmarks (only a covering read), with bookmarks in row order or unsorted.
TEST_F(EngineIndexSeekTest, EveryKindOfIndexGivesTheRowsOfTheScan) {
    const char* const kinds[] = {"PREFERRED",        "NOPARTIAL",   "NORANGE",
                                 "NONULL_NONOTNULL", "NOBOOKMARKS", "BOOKMARKORDER",
                                 "UNSORTED",         "UNUSABLE",    "NORANGE_NONOTNULL_PREFERRED"};
    const std::vector<SeekQuery> queries{
        {"SELECT ID FROM T WHERE A = 3", true, {}},
        {"SELECT A, B FROM T WHERE A = 3", true, {}},
        {"SELECT ID FROM T WHERE A = 4 AND B >= 'b3'", true, {}},
        {"SELECT A FROM T WHERE A < 2", true, {}},
        {"SELECT A, B FROM T WHERE A < 2.5 AND B = 'b1'", true, {}},
        {"SELECT ID FROM T WHERE A IS NULL AND B IS NOT NULL", true, {}},
        {"SELECT B FROM T WHERE A IS NOT NULL AND C = 2", true, {}},
        {"SELECT U.K, T.B FROM U JOIN T ON T.A = U.K AND T.B < U.V", true, {}},
        {"SELECT U.K, T.B FROM U LEFT OUTER JOIN T ON T.A = U.K", true, {}},
    };
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        m_seeking = std::make_unique<SeekConnection>("IndexSeeks=Y;");
        m_scanning = std::make_unique<SeekConnection>("IndexSeeks=N;");
        for (const std::string& sql : SeekTableSetup()) {
            ASSERT_EQ(m_seeking->Execute(sql), "");
            ASSERT_EQ(m_scanning->Execute(sql), "");
        }
        ASSERT_EQ(m_seeking->Execute(std::string("CREATE ") + kind + " INDEX IAB ON T (A, B)"), "");
        ASSERT_EQ(m_seeking->Execute("CREATE INDEX IC ON T (C)"), "");
        for (const SeekQuery& query : queries) {
            SCOPED_TRACE(query.sql);
            const SeekRows sought = SortedSeekRows(m_seeking->Query(query.sql, query.parameters));
            EXPECT_EQ(sought, SortedSeekRows(m_scanning->Query(query.sql, query.parameters)));
        }
    }
    // SQLite agrees with the scan.
    Start("");
    ExpectSameRows(queries, true);
}

TEST_F(EngineIndexSeekTest, SeeksReadFewerRowsThanTheScan) {
    Start("");
    const int64_t before = m_seeking->RowsRead("T");
    EXPECT_EQ(m_seeking->Query("SELECT ID FROM T WHERE A = 3 AND C = 1").size(), 5U);
    const int64_t sought = m_seeking->RowsRead("T") - before;
    const int64_t scanBefore = m_scanning->RowsRead("T");
    EXPECT_EQ(m_scanning->Query("SELECT ID FROM T WHERE A = 3 AND C = 1").size(), 5U);
    EXPECT_EQ(m_scanning->RowsRead("T") - scanBefore, kSeekTableRows);
    // The two indexes intersected leave only the matching rows to read.
    EXPECT_EQ(sought, 5);
}

// The execution tree one query logged (ExecutionTreeLog=Y), or "" when it logged none. With no LogPath
// setting (the private registry of these tests has none) the driver resolves its default log folder
// at each write and writes there only if the folder exists; the tree log is opened anew for each tree.
std::string LoggedTree(SeekConnection& connection, const std::string& sql) {
    EndToEnd::PrivateOdbcFolder();
    const std::filesystem::path folder = Support::OrvexSettingReader::GetDefaultLogPath();
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "ETree.log";
    std::filesystem::remove(file);
    const SeekRows rows = connection.Query(sql);
    EXPECT_FALSE(rows.empty()) << sql;
    EXPECT_NE(rows.at(0).at(0).rfind("error: ", 0), 0U) << rows.at(0).at(0);
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether a line of the tree log is the node itself: node names are prefixes of one another.
bool TreeLogHasNode(const std::string& log, const std::string& node) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, std::string::npos, node) == 0) {
            return true;
        }
    }
    return false;
}

TEST_F(EngineIndexSeekTest, TreeLogShowsTheIndexForSeeksOnly) {
    Start("ExecutionTreeLog=Y;");
    const std::string sought = LoggedTree(*m_seeking, "SELECT ID FROM T WHERE A = 3");
    EXPECT_TRUE(TreeLogHasNode(sought, "ETIndexedTable")) << sought;
    EXPECT_TRUE(TreeLogHasNode(sought, "ETIndex")) << sought;
    // The same query without seeks, and a filter no index answers.
    for (const std::string& log : {LoggedTree(*m_scanning, "SELECT ID FROM T WHERE A = 3"),
                                   LoggedTree(*m_seeking, "SELECT ID FROM T WHERE ID > 5")}) {
        EXPECT_NE(log.find("ETree ="), std::string::npos) << log;
        EXPECT_FALSE(TreeLogHasNode(log, "ETIndexedTable")) << log;
        EXPECT_FALSE(TreeLogHasNode(log, "ETIndex")) << log;
    }
    // Without the switch nothing is logged.
    SeekConnection silent("IndexSeeks=Y;");
    ASSERT_TRUE(silent.Connected()) << silent.ConnectError();
    ASSERT_EQ(silent.Execute("CREATE TABLE T (A INTEGER)"), "");
    ASSERT_EQ(silent.Execute("INSERT INTO T VALUES (3)"), "");
    ASSERT_EQ(silent.Execute("CREATE INDEX IA ON T (A)"), "");
    EXPECT_EQ(LoggedTree(silent, "SELECT A FROM T WHERE A = 3"), "");
}

// JL and JR (ID, K VARCHAR(300), C CHAR(8), V VARCHAR(8)): long keys alike in their first 256 bytes,
// apart only beyond them or by trailing blanks; short keys equal but for trailing blanks, or apart by
// a character below the blank. SQLite compares alike with trailing blanks ignored.
std::vector<std::string> JoinKeySetup(bool forSqlite) {
    const std::string collate = forSqlite ? " COLLATE RTRIM" : "";
    using JoinKey = std::optional<std::string>;
    const std::string prefix(256, 'k');
    const std::vector<JoinKey> leftLong{prefix + "a", prefix + "b",  prefix + "a" + std::string(40, 'z'),
                                        prefix,       prefix + "  ", "short",
                                        std::nullopt, prefix + "a "};
    const std::vector<JoinKey> rightLong{prefix + "a",
                                         prefix + "a  ",
                                         prefix + "b ",
                                         prefix + "c",
                                         prefix,
                                         std::nullopt,
                                         prefix + "a" + std::string(40, 'z') + " ",
                                         "short   ",
                                         prefix + "d"};
    const std::vector<JoinKey> shortKeys{"a", "a ", "a  ", "b", "", " ", std::nullopt};
    const auto literal = [](const JoinKey& key) { return key ? "'" + *key + "'" : std::string("NULL"); };
    std::vector<std::string> sql;
    for (const char* table : {"JL", "JR"}) {
        sql.push_back(std::string("CREATE TABLE ") + table + " (ID INTEGER, K VARCHAR(300)" + collate +
                      ", C CHAR(8)" + collate + ", V VARCHAR(8)" + collate + ")");
    }
    for (size_t i = 0; i < 18; ++i) {
        const size_t c = i % shortKeys.size();
        const size_t v = (i * 3 + 1) % shortKeys.size();
        sql.push_back("INSERT INTO JL VALUES (" + std::to_string(i) + ", " +
                      literal(leftLong[i % leftLong.size()]) + ", " + literal(shortKeys[c]) + ", " +
                      literal(shortKeys[v]) + ")");
    }
    for (size_t i = 0; i < 14; ++i) {
        const size_t c = (i + 3) % shortKeys.size();
        const size_t v = (i * 5 + 2) % shortKeys.size();
        sql.push_back("INSERT INTO JR VALUES (" + std::to_string(100 + i) + ", " +
                      literal(rightLong[i % rightLong.size()]) + ", " + literal(shortKeys[c]) + ", " +
                      literal(shortKeys[v]) + ")");
    }
    return sql;
}

TEST(EngineIndexedJoin, IndexedJoinsGiveTheRowsOfTheNestedLoop) {
    SeekConnection indexed("IndexedJoins=Y;ExecutionTreeLog=Y;");
    SeekConnection nested("IndexedJoins=N;ExecutionTreeLog=Y;");
    ASSERT_TRUE(indexed.Connected()) << indexed.ConnectError();
    ASSERT_TRUE(nested.Connected()) << nested.ConnectError();
    SeekSqlite sqlite;
    for (const std::string& sql : JoinKeySetup(false)) {
        ASSERT_EQ(indexed.Execute(sql), "");
        ASSERT_EQ(nested.Execute(sql), "");
    }
    ASSERT_EQ(sqlite.Execute("PRAGMA automatic_index = OFF"), "");
    for (const std::string& sql : JoinKeySetup(true)) {
        ASSERT_EQ(sqlite.Execute(sql), "");
    }
    const std::vector<std::pair<const char*, const char*>> joins{
        {"INNER JOIN", "ETIndexedInnerJoin"},
        {"LEFT OUTER JOIN", "ETIndexedLeftOuterJoin"},
        {"RIGHT OUTER JOIN", "ETIndexedRightOuterJoin"}};
    const char* const conditions[] = {"JL.K = JR.K",
                                      "JL.C = JR.C",
                                      "JL.V = JR.V",
                                      "JL.C = JR.V",
                                      "JL.V = JR.C",
                                      "JL.K = JR.K AND JL.V = JR.V",
                                      "JL.C = JR.C AND JL.ID * 3 > JR.ID - 100"};
    for (const auto& [join, indexedNode] : joins) {
        for (const char* condition : conditions) {
            const std::string sql =
                std::string("SELECT JL.ID, JR.ID FROM JL ") + join + " JR ON " + condition;
            SCOPED_TRACE(sql);
            const SeekRows byIndex = SortedSeekRows(indexed.Query(sql));
            EXPECT_EQ(byIndex, SortedSeekRows(nested.Query(sql)));
            EXPECT_EQ(byIndex, SortedSeekRows(sqlite.Query(sql)));
            EXPECT_FALSE(byIndex.empty());
        }
        // The two connections do join differently.
        const std::string sql = std::string("SELECT JL.ID, JR.ID FROM JL ") + join + " JR ON JL.K = JR.K";
        EXPECT_TRUE(TreeLogHasNode(LoggedTree(indexed, sql), indexedNode)) << sql;
        EXPECT_FALSE(TreeLogHasNode(LoggedTree(nested, sql), indexedNode)) << sql;
    }
}

// TB and TP (ID, V VARCHAR(10), C CHAR(6)) over values apart only by trailing spaces and tabs, or by a
// tab inside or in front, with NULL and blank-only values; TB indexed on V and on C. Plain comparisons
// drop trailing spaces and tabs, so every seek and indexed join must select what they select.
std::vector<std::string> TrailingTabSetup() {
    const char* const values[] = {"'a'",  "'a '", "'a\t'", "'a \t '", "' a'",   "'a\tb'",
                                  "NULL", "''",   "' \t'", "'b'",     "'a\t\t'"};
    std::vector<std::string> sql{"CREATE TABLE TB (ID INTEGER, V VARCHAR(10), C CHAR(6))",
                                 "CREATE TABLE TP (ID INTEGER, V VARCHAR(10), C CHAR(6))"};
    int id = 1;
    for (const char* value : values) {
        const std::string row = std::string(value) + ", " + value + ")";
        sql.push_back("INSERT INTO TB VALUES (" + std::to_string(id) + ", " + row);
        sql.push_back("INSERT INTO TP VALUES (" + std::to_string(100 + id) + ", " + row);
        ++id;
    }
    sql.push_back("CREATE INDEX TBV ON TB (V)");
    sql.push_back("CREATE INDEX TBC ON TB (C)");
    return sql;
}

TEST(EngineIndexTrailingTabs, SeeksAndIndexedJoinsSelectWhatComparisonsSelect) {
    const std::vector<std::string> queries{
        "SELECT ID FROM TB WHERE V = 'a'",
        "SELECT ID FROM TB WHERE V = 'a\t '",
        "SELECT ID FROM TB WHERE C = 'a'",
        "SELECT ID FROM TB WHERE C = 'a\t'",
        "SELECT ID FROM TB WHERE V = ''",
        "SELECT ID FROM TB WHERE C = ' \t'",
        "SELECT ID FROM TB WHERE V = 'a\tb'",
        "SELECT ID FROM TB WHERE V < 'a'",
        "SELECT ID FROM TB WHERE C < 'a\t'",
        "SELECT ID FROM TB WHERE V <= 'a \t'",
        "SELECT ID FROM TB WHERE C <= 'a'",
        "SELECT ID FROM TB WHERE V > 'a'",
        "SELECT ID FROM TB WHERE C > 'a '",
        "SELECT ID FROM TB WHERE V >= 'a\t'",
        "SELECT ID FROM TB WHERE C >= 'a'",
        "SELECT ID FROM TB WHERE V BETWEEN 'a' AND 'a\t'",
        "SELECT ID FROM TB WHERE C BETWEEN ' a' AND 'a \t'",
        "SELECT ID FROM TB WHERE V > 'a' AND V < 'b'",
        "SELECT ID FROM TB WHERE V IS NULL",
        "SELECT TP.ID, TB.ID FROM TP INNER JOIN TB ON TB.V = TP.V",
        "SELECT TP.ID, TB.ID FROM TP INNER JOIN TB ON TB.C = TP.V",
        "SELECT TP.ID, TB.ID FROM TP INNER JOIN TB ON TB.V = TP.C",
        "SELECT TP.ID, TB.ID FROM TP LEFT OUTER JOIN TB ON TB.V = TP.V",
        "SELECT TP.ID, TB.ID FROM TP LEFT OUTER JOIN TB ON TB.C = TP.C",
        "SELECT TP.ID, TB.ID FROM TP LEFT OUTER JOIN TB ON TB.V = TP.V AND TP.ID < 105",
        "SELECT TP.ID FROM TP WHERE EXISTS (SELECT 1 FROM TB WHERE TB.V = TP.V AND TB.ID <> TP.ID - 100)",
    };
    // The engine switches each pair of connections differs by; the NULL-as-empty key is the same on both.
    const char* const switches[] = {"IndexSeeks=Y;IndexedJoins=N;", "IndexSeeks=N;IndexedJoins=Y;",
                                    "IndexSeeks=Y;IndexedJoins=Y;"};
    for (const char* nullAsEmpty : {"NullAsEmpty=N;", "NullAsEmpty=Y;"}) {
        SeekConnection plain(std::string("IndexSeeks=N;IndexedJoins=N;") + nullAsEmpty);
        ASSERT_TRUE(plain.Connected()) << plain.ConnectError();
        for (const std::string& sql : TrailingTabSetup()) {
            ASSERT_EQ(plain.Execute(sql), "");
        }
        // The comparisons themselves drop trailing spaces and tabs, and only those.
        EXPECT_EQ(SortedSeekRows(plain.Query("SELECT ID FROM TB WHERE V = 'a'")),
                  (SeekRows{{"1"}, {"11"}, {"2"}, {"3"}, {"4"}}));
        // Under NULL-as-empty the NULL row (7) is one of the empty values, for a seek as for a scan.
        const SeekRows empty = std::string(nullAsEmpty) == "NullAsEmpty=Y;" ? SeekRows{{"7"}, {"8"}, {"9"}}
                                                                            : SeekRows{{"8"}, {"9"}};
        EXPECT_EQ(SortedSeekRows(plain.Query("SELECT ID FROM TB WHERE V = ''")), empty);
        for (const char* setting : switches) {
            SCOPED_TRACE(std::string(setting) + nullAsEmpty);
            SeekConnection switched(std::string(setting) + nullAsEmpty + "ExecutionTreeLog=Y;");
            ASSERT_TRUE(switched.Connected()) << switched.ConnectError();
            for (const std::string& sql : TrailingTabSetup()) {
                ASSERT_EQ(switched.Execute(sql), "");
            }
            for (const std::string& sql : queries) {
                SCOPED_TRACE(sql);
                const SeekRows expected = SortedSeekRows(plain.Query(sql));
                ASSERT_FALSE(expected.empty());
                EXPECT_NE(expected[0][0].rfind("error: ", 0), 0U) << expected[0][0];
                EXPECT_EQ(SortedSeekRows(switched.Query(sql)), expected);
            }
            // The switches do change the plans: a seek reads the index, and a join on character keys is
            // indexed unless its second input seeks on the first one's value, or NULL counts as empty,
            // which an index cannot keep.
            const bool seeks = std::string(setting).find("IndexSeeks=Y") != std::string::npos;
            const bool joins = std::string(setting).find("IndexedJoins=Y") != std::string::npos;
            EXPECT_EQ(
                TreeLogHasNode(LoggedTree(switched, "SELECT ID FROM TB WHERE V = 'a\t'"), "ETIndexedTable"),
                seeks);
            EXPECT_EQ(
                TreeLogHasNode(LoggedTree(switched, "SELECT TP.ID, TB.ID FROM TP JOIN TB ON TB.V = TP.V"),
                               "ETIndexedInnerJoin"),
                joins && !seeks && std::string(nullAsEmpty) == "NullAsEmpty=N;");
        }
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
