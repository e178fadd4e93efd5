// IN and NOT IN over a subquery that depends on nothing outside it, tested for every row of an outer
// input, answer as SQLite does under every setting through the unixODBC Driver Manager: NULL on either
// side, an empty subquery, duplicates, integers of several widths, inside a correlated subquery and a
// join, and the same prepared statement executed again after its subquery's rows or parameter changed.
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestStore/Tests/EngineStoreSettings.h"
#include "EngineTestStore/Tests/EngineStoreSqliteTwin.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

const std::vector<std::string> kInSubqueryTables = {
    "CREATE TABLE t (id INTEGER, i INTEGER, s SMALLINT, b BIGINT)",
    "INSERT INTO t VALUES (1, 1, 1, 1), (2, 2, 2, 2), (3, NULL, NULL, NULL), (4, 4, 4, 4), (5, -3, -3, -3), "
    "(6, 1, 1, 9000000000)",
    "CREATE TABLE u (k INTEGER, s SMALLINT, b BIGINT)",
    "INSERT INTO u VALUES (1, 1, 1), (1, 1, 1), (2, 2, 2), (NULL, NULL, NULL), (-3, -3, 9000000000)",
    "CREATE TABLE v (k INTEGER)",
    "INSERT INTO v VALUES (2), (1), (2)",
    "CREATE TABLE e (k INTEGER)",
};

class EngineStoreInSubquery : public ::testing::TestWithParam<std::string> {};

TEST_P(EngineStoreInSubquery, AnswersAsEveryRowWasCompared) {
    EngineStoreSqliteTwin twin(GetParam(), kInSubqueryTables);
    const char* const conditions[] = {
        "i IN (SELECT k FROM u)",
        "i NOT IN (SELECT k FROM u)",
        "i IN (SELECT k FROM v)",
        "i NOT IN (SELECT k FROM v)",
        "i IN (SELECT k FROM e)",
        "i NOT IN (SELECT k FROM e)",
        "s IN (SELECT s FROM u)",
        "b IN (SELECT b FROM u)",
        "b NOT IN (SELECT b FROM u WHERE b > 0)",
        "i IN (SELECT b FROM u)",
        "i IN (SELECT k FROM u WHERE k IS NOT NULL) AND s NOT IN (SELECT k FROM v)",
    };
    for (const char* condition : conditions) {
        const std::string sql = std::string("SELECT id FROM t WHERE ") + condition + " ORDER BY id";
        SCOPED_TRACE(sql);
        const TwinAnswers answers = twin.Run(sql);
        EXPECT_EQ(answers.store, answers.sqlite);
    }
    // True, false and unknown apart, for every row of an outer input.
    for (const std::string sql :
         {"SELECT id, CASE WHEN i IN (SELECT k FROM u) THEN 1 WHEN NOT (i IN (SELECT k FROM u)) THEN 0 END "
          "FROM t ORDER BY id",
          "SELECT id FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.k = t.i AND u.k IN (SELECT k FROM v)) "
          "ORDER BY id",
          "SELECT t.id, w.id FROM t JOIN t w ON w.i IN (SELECT k FROM v) AND t.s = w.s ORDER BY 1, 2",
          "SELECT t.id, w.id FROM t LEFT JOIN t w ON t.i NOT IN (SELECT k FROM u WHERE k <> w.i) ORDER BY 1, "
          "2"}) {
        SCOPED_TRACE(sql);
        const TwinAnswers answers = twin.Run(sql);
        EXPECT_EQ(answers.store, answers.sqlite);
    }
}

// The values read for one execution are not those of the next.
TEST_P(EngineStoreInSubquery, ReadsTheSubqueryAgainAtEachExecution) {
    EngineStoreSqliteTwin twin(GetParam(), kInSubqueryTables);
    const std::string sql = "SELECT id FROM t WHERE i IN (SELECT k FROM u WHERE k > ?) ORDER BY id";
    EndToEnd::DriverManagerStatement statement(twin.Connection());
    ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), EngineStoreSqliteTwin::Text(sql), SQL_NTS)))
        << statement.Error();
    double bound = 0;
    SQLLEN length = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_DOUBLE,
                                               SQL_DOUBLE, 0, 0, &bound, 0, &length)))
        << statement.Error();
    for (const double value : {-5.0, 1.5, 100.0, -3.0}) {
        SCOPED_TRACE(value);
        bound = value;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
        EXPECT_EQ(statement.Rows(), twin.Run(sql, value).sqlite);
    }
    const std::string fixed = "SELECT id FROM t WHERE i NOT IN (SELECT k FROM v) ORDER BY id";
    EndToEnd::DriverManagerStatement again(twin.Connection());
    ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(again.Handle(), EngineStoreSqliteTwin::Text(fixed), SQL_NTS)))
        << again.Error();
    for (const char* change :
         {"", "INSERT INTO v VALUES (4)", "DELETE FROM v WHERE k = 1", "INSERT INTO v VALUES (NULL)"}) {
        SCOPED_TRACE(change);
        if (change[0] != '\0') {
            ASSERT_EQ(twin.Run(change).store, TwinRows{});
        }
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(again.Handle()))) << again.Error();
        EXPECT_EQ(again.Rows(), twin.Run(fixed).sqlite);
    }
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreInSubquery,
                         ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
