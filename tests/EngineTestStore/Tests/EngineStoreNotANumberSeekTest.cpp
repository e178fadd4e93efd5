// NaN bound against, or joined with, an indexed integer, DECIMAL or floating column answers the rows a
// scan answers in every plan, NaN above every number: the seek places it past the index's end, as it
// places an infinity. SQLite keeps no NaN (it binds and stores NULL), so its rows are those of +Infinity,
// which orders as NaN does against these finite columns.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestStore/Tests/EngineStoreSettings.h"
#include "EngineTestStore/Tests/EngineStoreSqliteTwin.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

const char* const kNotANumberColumns[] = {"bi", "i", "s", "d52", "r", "f"};

const std::vector<std::string> kNotANumberTables = {
    "CREATE TABLE t (id INTEGER, bi BIGINT, i INTEGER, s SMALLINT, d52 DECIMAL(5,2), r REAL, f DOUBLE)",
    "INSERT INTO t VALUES (1, 9223372036854775807, 2147483647, 32767, 999.99, 1.5, 1E300), "
    "(2, -9223372036854775808, -2147483648, -32768, -999.99, -1.5, -1E300), (3, 0, 0, 0, 0, 0, 0), "
    "(4, 3, 3, 3, 3.5, 3.5, 3.5), (5, NULL, NULL, NULL, NULL, NULL, NULL)",
    "CREATE INDEX tbi ON t (bi)",
    "CREATE INDEX ti ON t (i)",
    "CREATE INDEX ts ON t (s)",
    "CREATE INDEX td ON t (d52)",
    "CREATE INDEX tr ON t (r)",
    "CREATE INDEX tf ON t (f)",
    "CREATE TABLE u (id INTEGER, f DOUBLE, g REAL)",
    "INSERT INTO u VALUES (11, -1E308, -1E30), (12, 0, 0), (13, 3.5, 3.5), (14, NULL, NULL)",
    "CREATE INDEX uf ON u (f)",
};

class EngineStoreNotANumberSeek : public ::testing::TestWithParam<std::string> {};

TEST_P(EngineStoreNotANumberSeek, SeeksNaNAboveEveryNumber) {
    EngineStoreSqliteTwin twin(GetParam(), kNotANumberTables);
    const char* const conditions[] = {
        "= ?", "<> ?", "< ?", "<= ?", "> ?", ">= ?", "IN (?, 0)", "BETWEEN ? AND 5", "BETWEEN -5 AND ?"};
    for (const char* column : kNotANumberColumns) {
        for (const char* condition : conditions) {
            const std::string sql =
                std::string("SELECT id FROM t WHERE ") + column + " " + condition + " ORDER BY id";
            SCOPED_TRACE(sql);
            const TwinAnswers nan = twin.Run(sql, std::nan(""), sql, kInfinity);
            EXPECT_EQ(nan.store, nan.sqlite) << "NaN";
            for (const double infinity : {kInfinity, -kInfinity}) {
                const TwinAnswers answers = twin.Run(sql, infinity);
                EXPECT_EQ(answers.store, answers.sqlite) << infinity;
            }
        }
    }
}

// A NaN stored in the other table meets the index through the join's seek, for every row it leads.
TEST_P(EngineStoreNotANumberSeek, JoinsNaNAboveEveryNumber) {
    EngineStoreSqliteTwin twin(GetParam(), kNotANumberTables);
    const std::string insert = "INSERT INTO u VALUES (10, ?, ?)";
    ASSERT_EQ(twin.Run(insert, std::nan(""), insert, kInfinity).store, TwinRows{});
    for (const char* column : kNotANumberColumns) {
        for (const char* other : {"f", "g"}) {
            for (const char* op : {"=", "<", ">=", "<>"}) {
                const std::string on = std::string(" ON u.") + other + " " + op + " t." + column;
                for (const std::string& sql : {"SELECT u.id, t.id FROM u LEFT JOIN t" + on + " ORDER BY 1, 2",
                                               "SELECT t.id, u.id FROM t JOIN u" + on + " ORDER BY 1, 2"}) {
                    SCOPED_TRACE(sql);
                    const TwinAnswers answers = twin.Run(sql);
                    EXPECT_EQ(answers.store, answers.sqlite);
                }
            }
        }
        const std::string in =
            std::string("SELECT id FROM t WHERE ") + column + " IN (SELECT f FROM u) ORDER BY id";
        SCOPED_TRACE(in);
        const TwinAnswers inAnswers = twin.Run(in);
        EXPECT_EQ(inAnswers.store, inAnswers.sqlite);
        // SQLite has no ALL: the same rows as no value failing the comparison.
        for (const char* op : {"<", "<>"}) {
            const std::string all = std::string("SELECT id FROM t WHERE ") + column + " " + op +
                                    " ALL (SELECT g FROM u WHERE g IS NOT NULL) ORDER BY id";
            SCOPED_TRACE(all);
            const TwinAnswers answers =
                twin.Run(all, std::nullopt,
                         std::string("SELECT id FROM t WHERE ") + column +
                             " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM u WHERE g IS NOT NULL AND NOT (t." +
                             column + " " + op + " g)) ORDER BY id",
                         std::nullopt);
            EXPECT_EQ(answers.store, answers.sqlite);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreNotANumberSeek,
                         ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
