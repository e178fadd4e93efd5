// ROUND of DOUBLE, REAL and integer values takes halves away from zero, at the digits the value is
// written with, in a select list, a condition, a group and a parameter's comparison, through the unixODBC
// Driver Manager under every setting, against SQLite: 2.675 is 2.68 and -1.005 is -1.01, though their
// doubles lie just inside the half. SQLite rounds no integer to tens, so those it computes by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestStore/Tests/EngineStoreSettings.h"
#include "EngineTestStore/Tests/EngineStoreSqliteTwin.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

const std::vector<std::string> kRoundTables = {
    "CREATE TABLE t (id INTEGER, f DOUBLE, r REAL, i INTEGER, s SMALLINT, bi BIGINT)",
    "INSERT INTO t VALUES (1, -2.5, -0.75, -15, -25, -1250), (2, 2.675, 0.25, 15, 25, 1250), "
    "(3, -1.005, -2.5, -14, -5, -1249), (4, 0.285, 1.5, -16, 5, -1251), (5, -0.4, -0.25, 0, 0, 0), "
    "(6, NULL, NULL, NULL, NULL, NULL)",
    "CREATE INDEX tf ON t (f)",
    "CREATE INDEX ti ON t (i)",
};

// column rounded to tens (unit 10) or hundreds, halves away from zero, in SQLite's integer division.
std::string ByHand(const std::string& column, int unit) {
    const std::string half = std::to_string(unit / 2);
    const std::string divisor = std::to_string(unit);
    return "(CASE WHEN " + column + " < 0 THEN -((-" + column + " + " + half + ") / " + divisor + ") ELSE (" +
           column + " + " + half + ") / " + divisor + " END) * " + divisor;
}

class EngineStoreRound : public ::testing::TestWithParam<std::string> {};

TEST_P(EngineStoreRound, TakesHalvesAwayFromZero) {
    EngineStoreSqliteTwin twin(GetParam(), kRoundTables);
    const struct {
        std::string store;
        std::string sqlite;
    } cases[] = {
        {"SELECT id, ROUND(f, 0), ROUND(f, 1), ROUND(f, 2), ROUND(f, 3) FROM t ORDER BY id", ""},
        {"SELECT id, ROUND(r, 0), ROUND(r, 1) FROM t ORDER BY id", ""},
        {"SELECT ROUND(-2.5E0, 0), ROUND(2.675E0, 2), ROUND(-0.75E0, 1) FROM t WHERE id = 1", ""},
        {"SELECT id FROM t WHERE ROUND(f, 0) = -3 ORDER BY id", ""},
        {"SELECT id FROM t WHERE ROUND(f, 2) IN (2.68, -1.01) ORDER BY id", ""},
        {"SELECT id FROM t WHERE ROUND(r, 0) < -2 ORDER BY id", ""},
        {"SELECT id, ROUND(i, -1), ROUND(s, -1), ROUND(bi, -1), ROUND(bi, -2) FROM t ORDER BY id",
         "SELECT id, " + ByHand("i", 10) + ", " + ByHand("s", 10) + ", " + ByHand("bi", 10) + ", " +
             ByHand("bi", 100) + " FROM t ORDER BY id"},
        {"SELECT id FROM t WHERE ROUND(i, -1) = -20 ORDER BY id",
         "SELECT id FROM t WHERE " + ByHand("i", 10) + " = -20 ORDER BY id"},
        {"SELECT ROUND(i, -1), COUNT(*) FROM t GROUP BY ROUND(i, -1) ORDER BY 1",
         "SELECT " + ByHand("i", 10) + ", COUNT(*) FROM t GROUP BY 1 ORDER BY 1"},
        {"SELECT ROUND(-15, -1), ROUND(-25, -1) FROM t WHERE id = 1", "SELECT -20, -30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        const TwinAnswers answers =
            twin.Run(c.store, std::nullopt, c.sqlite.empty() ? c.store : c.sqlite, std::nullopt);
        EXPECT_EQ(answers.store, answers.sqlite);
    }
    // A bound value is rounded, and compared with a rounded column, alike.
    for (const char* sql : {"SELECT id FROM t WHERE ROUND(f, 0) = ? ORDER BY id",
                            "SELECT id, ROUND(CAST(? AS DOUBLE), 0) FROM t WHERE id < 3 ORDER BY id"}) {
        SCOPED_TRACE(sql);
        for (const double value : {-3.0, -2.5, 2.675}) {
            const TwinAnswers answers = twin.Run(sql, value);
            EXPECT_EQ(answers.store, answers.sqlite) << value;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreRound, ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
