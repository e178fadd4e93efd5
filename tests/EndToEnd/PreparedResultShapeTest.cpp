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
        const char* remade;      // the table's new columns
        const char* difference;  // what the error names
    };
    const ShapeCase cases[] = {
        {"SELECT * FROM reshaped", "name STRING, id STRING, extra INT",
         "(described: 2 columns; returned: 3 columns)"},
        {"SELECT * FROM reshaped", "name STRING, id INT",
         "(described: column 1 \"id\", column 2 \"name\"; returned: column 1 \"name\", column 2 \"id\")"},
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
        // Every execution answers for itself: the same result is refused the same way each time.
        for (int run = 0; run < 3; ++run) {
            EXPECT_EQ(SQLExecute(statement.Handle()), SQL_ERROR) << run;
            EXPECT_NE(statement.Error().find(c.difference), std::string::npos) << statement.Error();
            EXPECT_EQ(statement.Error().find("table changed"), std::string::npos) << statement.Error();
        }

        DriverManagerStatement again(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(again, "SELECT name, id FROM reshaped"))) << again.Error();
        EXPECT_EQ(again.Rows(), (std::vector<StepRow>{{"new", "7"}}));
    }
}

// A statement executed once and executed again after its table was made again: every execution's
// result must have the columns the application read, by count and name, and is described by its own
// types, on both protocols and on every road its text takes (written by the engine, with a parameter;
// sent as written; native).
TEST(PreparedResultShapeAfterExecution, EveryExecutionKeepsTheDescribedColumnsInItsOwnTypes) {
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
        // Null where the columns are the same, whatever their types, and the execution delivers the new
        // rows; else what the error names.
        const char* difference;
        // The amount the execution delivers, as the server now types it, on every road.
        const char* amount;
    };
    const Remade remakes[] = {
        {"CREATE TABLE pr (id INT, name STRING, amount DOUBLE)", "INSERT INTO pr VALUES (7, 'seven', 7.5)",
         nullptr, "7.5"},
        {"CREATE TABLE pr (name STRING, id INT, amount STRING)",
         "INSERT INTO pr VALUES ('gamma', 3, '30.75 EUR')",
         "column 1 \"id\", column 2 \"name\"; returned: column 1 \"name\", column 2 \"id\")", nullptr},
        {"CREATE TABLE pr (id INT)", "INSERT INTO pr VALUES (7)",
         "(described: 3 columns; returned: 1 column)", nullptr},
        {"CREATE TABLE pr (id INT, name STRING, amount STRING)", "INSERT INTO pr VALUES (7, 'seven', '7.5')",
         nullptr, "7.5"},
        {"CREATE TABLE pr (id INT, name STRING, amount STRING)",
         "INSERT INTO pr VALUES (7, 'seven', '7.5 EUR')", nullptr, "7.5 EUR"},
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
                for (int attempt = 0; attempt < 2; ++attempt) {
                    const SQLRETURN rc = SQLExecute(statement.Handle());
                    if (remade.difference == nullptr) {
                        if (!SQL_SUCCEEDED(rc)) {
                            ADD_FAILURE() << "attempt " << attempt << ": " << statement.Error();
                            continue;
                        }
                        // Every road describes the result as the server now describes it.
                        const SQLSMALLINT type =
                            std::string(remade.create).find("DOUBLE") != std::string::npos ? SQL_DOUBLE
                                                                                           : SQL_VARCHAR;
                        EXPECT_EQ(DescribeColumnStep(statement, 3).type, type);
                        SQLLEN attribute = 0;
                        EXPECT_TRUE(SQL_SUCCEEDED(SQLColAttribute(
                            statement.Handle(), 3, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &attribute)));
                        EXPECT_EQ(attribute, type);
                        EXPECT_EQ(statement.Rows(), (std::vector<StepRow>{{"7", "seven", remade.amount}}));
                        continue;
                    }
                    // Refused the same way every time, naming what differs.
                    EXPECT_EQ(rc, SQL_ERROR) << "attempt " << attempt;
                    EXPECT_NE(statement.Error().find(remade.difference), std::string::npos)
                        << statement.Error();
                    // The description stays the one the application read.
                    EXPECT_EQ(DescribeColumnStep(statement, 1).name, "id");
                    EXPECT_EQ(ColumnCountStep(statement), 3);
                }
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
