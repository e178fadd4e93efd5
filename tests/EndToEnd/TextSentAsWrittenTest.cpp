// Text that reaches the server as the application wrote it (the engine refused it, or the insert clause
// of a split INSERT ... SELECT) names its double-quoted identifiers as the server reads names, with
// back quotes; native text stays exactly as written.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using TextSentAsWritten = StepSuite;

std::vector<StepRow> RowsOf(const DriverManagerConnection& connection, const std::string& sql) {
    DriverManagerStatement statement(connection);
    EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << sql << ": " << statement.Error();
    return statement.Rows();
}

TEST_F(TextSentAsWritten, DoubleQuotedNamesStayNames) {
    MakeServerTable("`odd tbl`", "CREATE TABLE `odd tbl` (id INT, name STRING)");
    auto connection = Connect();
    // The engine refuses NULLS FIRST, so these go to the server as written.
    EXPECT_EQ(RowsOf(*connection, "SELECT \"name\" FROM small WHERE \"name\" = 'two' ORDER BY 1 NULLS FIRST"),
              (std::vector<StepRow>{{"two"}}));
    EXPECT_EQ(RowsOf(*connection,
                     "SELECT \"na\"\"me\" FROM (SELECT name AS `na\"me` FROM small) s "
                     "WHERE s.`na\"me` = 'one' ORDER BY 1 NULLS FIRST"),
              (std::vector<StepRow>{{"one"}}));
    // The server's INSERT INTO TABLE form: the engine prepares only the SELECT.
    RowsOf(*connection, "INSERT INTO TABLE \"odd tbl\" SELECT id, name FROM small WHERE id > 1");
    EXPECT_EQ(RowsOf(*connection, "SELECT COUNT(*) FROM \"odd tbl\""), (std::vector<StepRow>{{"2"}}));
}

TEST_F(TextSentAsWritten, NativeTextKeepsItsQuotes) {
    auto native = Connect("UseNativeQuery=1;");
    EXPECT_EQ(RowsOf(*native, "SELECT \"name\" FROM small WHERE id = 1"), (std::vector<StepRow>{{"name"}}));
}

}  // namespace
}  // namespace Orvex::EndToEnd
