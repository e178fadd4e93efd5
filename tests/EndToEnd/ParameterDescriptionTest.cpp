// Parameters described by the application with SQLBindParameter before SQLPrepare keep that
// description when the driver describes the prepared statement's parameters itself; parameters the
// application left undescribed get the driver's description.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using ParameterDescription = StepSuite;

struct DescribedParameter {
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
};

DescribedParameter DescribeParameter(SQLHSTMT h, SQLUSMALLINT number) {
    DescribedParameter described;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    EXPECT_TRUE(
        SQL_SUCCEEDED(SQLDescribeParam(h, number, &described.type, &described.size, &digits, &nullable)));
    return described;
}

TEST_F(ParameterDescription, ApplicationDescriptionOutlivesThePrepare) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    SQLHSTMT h = statement.Handle();
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "DROP TABLE IF EXISTS described_parameters")));
    ASSERT_TRUE(SQL_SUCCEEDED(
        ExecDirectStep(statement, "CREATE TABLE described_parameters (id INT, tag VARCHAR(10))")))
        << statement.Error();
    // Wider than the column the engine would describe the parameter from.
    std::string tag(300, 'x');
    SQLLEN tagLength = SQL_NTS;
    SQLINTEGER id = 7;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1000, 0,
                                               tag.data(), 0, &tagLength)));
    ASSERT_EQ(PrepareStep(statement, "INSERT INTO described_parameters (id, tag) VALUES (?, ?)"), SQL_SUCCESS)
        << statement.Error();
    const DescribedParameter tagParameter = DescribeParameter(h, 2);
    EXPECT_EQ(tagParameter.type, SQL_VARCHAR);
    EXPECT_EQ(tagParameter.size, 1000u);
    // The parameter left undescribed is described by the driver.
    EXPECT_EQ(DescribeParameter(h, 1).type, SQL_INTEGER);
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, nullptr)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(h))) << statement.Error();

    DriverManagerStatement check(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(check, "SELECT id, length(tag) FROM described_parameters")));
    EXPECT_EQ(FetchSteps(check), (std::vector<StepRow>{{"7", "300"}}));

    // Once the application lets go of its parameters, the next prepare describes them all.
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(h, SQL_RESET_PARAMS)));
    ASSERT_EQ(PrepareStep(statement, "INSERT INTO described_parameters (id, tag) VALUES (?, ?)"), SQL_SUCCESS)
        << statement.Error();
    EXPECT_EQ(DescribeParameter(h, 2).size, 10u);
}

}  // namespace
}  // namespace Orvex::EndToEnd
