// SELECT * over FROM lists that hold joins, through the Driver Manager on both protocols with the
// fallback to the application's text switched off: the application's columns come back, by name and
// count, with SQLite's rows for the statement as written.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

struct StarCase {
    const char* sql;
    // SQLite's words for the statement; null when it runs the statement as written.
    const char* reference;
};

class StarOverJoins : public StepSuite {
protected:
    // Each statement on both protocols against the rows and names of SQLite's.
    static void ExpectStarCases(const std::vector<StarCase>& cases);

    static void SetUpTestSuite() {
        StepSuite::SetUpTestSuite();
        const std::pair<const char*, const char*> tables[] = {
            {"sj_a", "CREATE TABLE sj_a (k INT, a INT)"},
            {"sj_b", "CREATE TABLE sj_b (k INT, b INT, s STRING)"},
            {"sj_c", "CREATE TABLE sj_c (k INT, c INT)"},
            {"sj_d", "CREATE TABLE sj_d (k INT, d INT)"},
        };
        for (const auto& [table, create] : tables) {
            MakeServerTable(table, create);
        }
        auto native = Connect("UseNativeQuery=1;");
        for (const char* statement :
             {"INSERT INTO sj_a VALUES (1, 10), (2, NULL), (3, 30), (NULL, 40)",
              "INSERT INTO sj_b VALUES (1, 100, 'x'), (2, 200, 'y'), (4, NULL, 'x'), (2, 210, 'z')",
              "INSERT INTO sj_c VALUES (1, 1000), (NULL, 2000), (3, 3000)",
              "INSERT INTO sj_d VALUES (2, 7), (3, 8), (NULL, NULL), (5, 9)", "DROP VIEW IF EXISTS sj_v",
              "CREATE VIEW sj_v AS SELECT sj_a.k AS k, sj_a.a AS a, sj_d.d AS d FROM sj_a JOIN sj_d ON "
              "sj_a.k = sj_d.k"}) {
            DriverManagerStatement setup(*native);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(setup, statement))) << statement << setup.Error();
        }
    }
};

// The described column names, then the rows sorted, so that two results compare as multisets.
std::vector<StepRow> NamesAndRows(const DriverManagerConnection& connection, const std::string& sql) {
    DriverManagerStatement statement(connection);
    EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << statement.Error();
    StepRow names;
    const SQLSMALLINT columns = ColumnCountStep(statement);
    for (SQLSMALLINT column = 1; column <= columns; ++column) {
        names.push_back(DescribeColumnStep(statement, static_cast<SQLUSMALLINT>(column)).name);
    }
    std::vector<StepRow> rows = FetchSteps(statement);
    std::sort(rows.begin(), rows.end());
    rows.insert(rows.begin(), names);
    return rows;
}

void StarOverJoins::ExpectStarCases(const std::vector<StarCase>& cases) {
    auto native = Connect("UseNativeQuery=1;");
    for (const bool hs1 : {false, true}) {
        SCOPED_TRACE(hs1 ? "HiveServer1" : "HiveServer2");
        auto engine = ConnectTo(hs1, "DisableTranslatedToOriginalQueryFallback=1;");
        for (const StarCase& c : cases) {
            SCOPED_TRACE(c.sql);
            ExpectEngineWrites(*engine, c.sql);
            const std::vector<StepRow> expected =
                NamesAndRows(*native, c.reference != nullptr ? c.reference : c.sql);
            ASSERT_GT(expected.size(), 1u);
            EXPECT_EQ(NamesAndRows(*engine, c.sql), expected) << NativeTextStep(*engine, c.sql);
        }
    }
}

// What ran before the join beside a table was written as a derived table, and must run unchanged.
TEST_F(StarOverJoins, StarThatRanBeforeStillRuns) {
    ExpectStarCases({
        {"SELECT * FROM sj_a", nullptr},
        {"SELECT * FROM sj_a t WHERE t.k > 1", nullptr},
        {"SELECT * FROM sj_a, sj_b", nullptr},
        {"SELECT * FROM sj_a, sj_b WHERE sj_a.k = sj_b.k", nullptr},
        {"SELECT * FROM sj_a, sj_b, sj_c WHERE sj_a.k = sj_b.k", nullptr},
        {"SELECT * FROM sj_a JOIN sj_b ON sj_a.k = sj_b.k", nullptr},
        {"SELECT * FROM sj_a x LEFT OUTER JOIN sj_b y ON x.k = y.k", nullptr},
        {"SELECT * FROM sj_a x JOIN sj_b y ON x.k = y.k LEFT OUTER JOIN sj_d z ON y.k = z.k", nullptr},
        {"SELECT * FROM (SELECT k, a FROM sj_a) s", nullptr},
        {"SELECT * FROM sj_v", nullptr},
        {"SELECT * FROM sj_v, sj_c WHERE sj_v.k = sj_c.k", nullptr},
        {"SELECT sj_a.k, sj_b.b, sj_d.d FROM sj_a, sj_b JOIN sj_d ON sj_b.k = sj_d.k", nullptr},
        {"SELECT DISTINCT * FROM sj_a, sj_b JOIN sj_d ON sj_b.k = sj_d.k", nullptr},
    });
}

// A FROM list holding a table and a join: the join becomes a derived table, which * would expand to
// the generator's own aliases.
TEST_F(StarOverJoins, StarBesideAJoinIsTheApplicationsColumns) {
    ExpectStarCases({
        {"SELECT * FROM sj_a, sj_b JOIN sj_d ON sj_b.k = sj_d.k", nullptr},
        {"SELECT * FROM sj_a, sj_b JOIN sj_d ON sj_b.k = sj_d.k WHERE sj_a.k = sj_b.k", nullptr},
        {"SELECT * FROM sj_a f, sj_b d LEFT JOIN sj_c d2 ON d.k = d2.k", nullptr},
        {"SELECT * FROM sj_a f, {oj sj_b d LEFT OUTER JOIN sj_c d2 ON d.k = d2.k}",
         "SELECT * FROM sj_a f, sj_b d LEFT OUTER JOIN sj_c d2 ON d.k = d2.k"},
        // SQLite names the second k of a join in parentheses k:1.
        {"SELECT * FROM sj_a, (sj_b CROSS JOIN sj_d)", "SELECT * FROM sj_a, sj_b CROSS JOIN sj_d"},
        {"SELECT * FROM sj_a x JOIN sj_b y ON x.k = y.k, sj_c", nullptr},
        {"SELECT * FROM sj_a, sj_c, sj_b JOIN sj_d ON sj_b.k = sj_d.k WHERE sj_a.k = sj_c.k", nullptr},
    });
}

}  // namespace
}  // namespace Orvex::EndToEnd
