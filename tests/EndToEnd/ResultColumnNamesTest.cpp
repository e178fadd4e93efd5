// "SELECT *" over tables whose columns the server names plainly ("id") or after their table as Hive does
// ("t.id"), column names that hold a dot ("a.b", "t.a.b") and views: the driver's result-shape check
// takes each for the column it is, and the rows are those the server's own SQL gives.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

std::vector<std::string> PreparedColumnNames(const DriverManagerConnection& connection,
                                             const std::string& sql) {
    DriverManagerStatement statement(connection);
    EXPECT_TRUE(SQL_SUCCEEDED(PrepareStep(statement, sql))) << statement.Error();
    std::vector<std::string> names;
    for (SQLSMALLINT c = 1; c <= ColumnCountStep(statement); ++c) {
        names.push_back(DescribeColumnStep(statement, static_cast<SQLUSMALLINT>(c)).name);
    }
    return names;
}

TEST(ResultColumnNames, StarOverPlainQualifiedAndDottedNamesKeepsEveryColumn) {
    struct Statement {
        const char* sql;
        const char* native;  // the same rows in the server's own SQL
        std::vector<std::string> columns;
    };
    const Statement statements[] = {
        {"SELECT * FROM small ORDER BY id", "SELECT id, name FROM small ORDER BY id", {"id", "name"}},
        {"SELECT * FROM dotted ORDER BY id",
         "SELECT id, `a.b`, `c.d.e` FROM dotted ORDER BY id",
         {"id", "a.b", "c.d.e"}},
        {"SELECT * FROM dotted d WHERE d.id > 1",
         "SELECT id, `a.b`, `c.d.e` FROM dotted WHERE id > 1",
         {"id", "a.b", "c.d.e"}},
        {"SELECT * FROM dotted_view ORDER BY id", "SELECT id, `a.b` FROM dotted ORDER BY id", {"id", "a.b"}},
        {"SELECT * FROM small_view WHERE id = 2", "SELECT id, name FROM small WHERE id = 2", {"id", "name"}},
        {"SELECT * FROM small s JOIN dotted d ON s.id = d.id ORDER BY s.id",
         "SELECT s.id, s.name, d.id, d.`a.b`, d.`c.d.e` FROM small s JOIN dotted d ON s.id = d.id ORDER BY "
         "s.id",
         {"id", "name", "id", "a.b", "c.d.e"}},
    };
    // Spark names a "*" column plainly; Hive after its table or alias.
    for (const char* names : {"plain", "qualified"}) {
        SCOPED_TRACE(names);
        TestServerProcess server({"--result-names", names});
        {
            DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
            for (const char* sql : {"CREATE TABLE dotted (id INT, `a.b` STRING, `c.d.e` INT)",
                                    "INSERT INTO dotted VALUES (1, 'x', 10), (2, 'y', 20), (3, NULL, 30)",
                                    "CREATE VIEW dotted_view AS SELECT id, `a.b` FROM dotted"}) {
                DriverManagerStatement statement(setup);
                ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql)))
                    << sql << ": " << statement.Error();
            }
        }
        DriverManagerConnection connection(server.Hs2Port(), "");
        DriverManagerConnection native(server.Hs2Port(), "UseNativeQuery=1;");
        ASSERT_TRUE(connection.Connected() && native.Connected()) << connection.Error() << native.Error();
        for (const Statement& s : statements) {
            SCOPED_TRACE(s.sql);
            ExpectEngineWrites(connection, s.sql);
            const std::vector<StepRow> expected = ConnectionRowsStep(native, s.native);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(ConnectionRowsStep(connection, s.sql), expected);
            EXPECT_EQ(PreparedColumnNames(connection, s.sql), s.columns);
        }
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
