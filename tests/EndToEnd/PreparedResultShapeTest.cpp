// A statement prepared over a table that is then dropped and made again with other columns never
// delivers the new columns under the names and types it was prepared with.
#include <string>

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
