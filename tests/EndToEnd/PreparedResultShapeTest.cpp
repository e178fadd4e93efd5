// A statement prepared over a table that is then dropped and made again with other columns never
// delivers the new columns under the names and types it was prepared with.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using PreparedResultShape = StepSuite;

TEST_F(PreparedResultShape, AChangedTableFailsTheExecutionUntilPreparedAgain) {
    struct ShapeCase {
        const char* sql;
        const char* remade;  // the table's new columns
    };
    const ShapeCase cases[] = {
        {"SELECT * FROM reshaped", "name STRING, id STRING, extra INT"},
        {"SELECT * FROM reshaped", "name STRING, id INT"},
    };
    auto native = Connect("UseNativeQuery=1;");
    auto connection = Connect();
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " over " + c.remade);
        MakeServerTable("reshaped", "CREATE TABLE reshaped (id INT, name STRING)");
        DriverManagerStatement statement(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), StepText(c.sql), SQL_NTS)))
            << statement.Error();
        MakeServerTable("reshaped", std::string("CREATE TABLE reshaped (") + c.remade + ")");
        {
            DriverManagerStatement insert(*native);
            ASSERT_TRUE(
                SQL_SUCCEEDED(ExecDirectStep(insert, "INSERT INTO reshaped (name, id) VALUES ('new', '7')")))
                << insert.Error();
        }
        EXPECT_EQ(SQLExecute(statement.Handle()), SQL_ERROR);
        EXPECT_NE(statement.Error().find("prepare the statement again"), std::string::npos)
            << statement.Error();

        DriverManagerStatement again(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(again, "SELECT name, id FROM reshaped"))) << again.Error();
        EXPECT_EQ(again.Rows(), (std::vector<StepRow>{{"new", "7"}}));
    }
}

// A statement executed once and executed again after its table was made again: every execution's
// result is checked against the description the application read, on both protocols and on every road
// its text takes (written by the engine, with a parameter; sent as written; native).
TEST(PreparedResultShapeAfterExecution, EveryExecutionKeepsTheDescribedColumns) {
    TestServerProcess server;
    struct Road {
        const char* keys;
        const char* sql;
        bool parameter;
    };
    const Road roads[] = {
        {"", "SELECT * FROM pr WHERE id > ?", true},
        // NULLS FIRST is beyond the engine: the text goes to the server as written.
        {"", "SELECT * FROM pr WHERE id > 0 ORDER BY id NULLS FIRST", false},
        {"UseNativeQuery=1;", "SELECT * FROM pr WHERE id > 0 ORDER BY id", false},
    };
    struct Remade {
        const char* create;
        const char* insert;
        bool same;  // the same columns: the execution delivers the new rows
    };
    const Remade remakes[] = {
        {"CREATE TABLE pr (id INT, name STRING, amount DOUBLE)", "INSERT INTO pr VALUES (7, 'seven', 7.5)",
         true},
        {"CREATE TABLE pr (name STRING, id INT, amount STRING)",
         "INSERT INTO pr VALUES ('gamma', 3, '30.75 EUR')", false},
        {"CREATE TABLE pr (id INT)", "INSERT INTO pr VALUES (7)", false},
        {"CREATE TABLE pr (id INT, name STRING, amount STRING)", "INSERT INTO pr VALUES (7, 'seven', '7.5')",
         false},
    };
    DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
    auto run = [&setup](const std::string& sql) {
        DriverManagerStatement statement(setup);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << sql << ": " << statement.Error();
    };
    for (const bool hs1 : {false, true}) {
        for (const Road& road : roads) {
            for (const Remade& remade : remakes) {
                SCOPED_TRACE(std::string(hs1 ? "HiveServer1 " : "HiveServer2 ") + road.keys + road.sql +
                             " then " + remade.create);
                run("DROP TABLE IF EXISTS pr");
                run("CREATE TABLE pr (id INT, name STRING, amount DOUBLE)");
                run("INSERT INTO pr VALUES (1, 'alpha', 10.5), (2, 'beta', 20.25)");
                DriverManagerConnection connection(hs1 ? server.Hs1Port() : server.Hs2Port(),
                                                   std::string(hs1 ? "SparkServerType=1;" : "") + road.keys);
                ASSERT_TRUE(connection.Connected()) << connection.Error();
                DriverManagerStatement statement(connection);
                SQLINTEGER floor = 0;
                SQLLEN floorLength = 0;
                ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(statement, road.sql))) << statement.Error();
                if (road.parameter) {
                    ASSERT_TRUE(
                        SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                       SQL_INTEGER, 0, 0, &floor, 0, &floorLength)));
                }
                ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
                EXPECT_EQ(statement.Rows(),
                          (std::vector<StepRow>{{"1", "alpha", "10.5"}, {"2", "beta", "20.25"}}));
                // Run again unchanged, the statement delivers its rows again.
                ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
                EXPECT_EQ(statement.Rows().size(), 2u);

                run("DROP TABLE pr");
                run(remade.create);
                run(remade.insert);
                const SQLRETURN rc = SQLExecute(statement.Handle());
                if (remade.same) {
                    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << statement.Error();
                    EXPECT_EQ(statement.Rows(), (std::vector<StepRow>{{"7", "seven", "7.5"}}));
                    continue;
                }
                EXPECT_EQ(rc, SQL_ERROR);
                EXPECT_NE(statement.Error().find("prepare the statement again"), std::string::npos)
                    << statement.Error();
                // The description stays the one the application read.
                EXPECT_EQ(DescribeColumnStep(statement, 1).name, "id");
                EXPECT_EQ(ColumnCountStep(statement), 3);
            }
        }
    }
}

// The generated text may select the keys of its ORDER BY after the application's columns: those are
// not a change of the table.
TEST_F(PreparedResultShape, SortKeysTheApplicationDidNotSelectAreNoChange) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLPrepare(statement.Handle(), StepText("SELECT name FROM small ORDER BY id DESC"), SQL_NTS)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
    EXPECT_EQ(statement.Rows(), (std::vector<StepRow>{{"three"}, {"two"}, {"one"}}));
}

}  // namespace
}  // namespace Orvex::EndToEnd
