// What an application reads back from the test server keeps what a Spark server keeps: a parameter's
// NaN and infinities (which the driver writes as casts of text) and a STRING column's number-like text;
// with Spark's typing, a result column is described as Spark describes it and its values fit that.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using TestServerValues = StepSuite;

TEST_F(TestServerValues, ParametersKeepNaNTheInfinitiesAndNumberLikeText) {
    MakeServerTable("kept", "CREATE TABLE kept (id INT, d DOUBLE, s STRING)");
    const double values[] = {NAN, INFINITY, -INFINITY};
    const char* const texts[] = {"00012", "1.50", "1e10"};
    {
        auto connection = Connect();
        DriverManagerStatement insert(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(insert, "INSERT INTO kept VALUES (?, ?, ?)")))
            << insert.Error();
        for (SQLINTEGER id = 0; id < 3; ++id) {
            double value = values[id];
            std::string text = texts[id];
            SQLLEN textLength = static_cast<SQLLEN>(text.size());
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(insert.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                       SQL_INTEGER, 0, 0, &id, 0, nullptr)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(insert.Handle(), 2, SQL_PARAM_INPUT, SQL_C_DOUBLE,
                                                       SQL_DOUBLE, 0, 0, &value, 0, nullptr)));
            ASSERT_TRUE(
                SQL_SUCCEEDED(SQLBindParameter(insert.Handle(), 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                               text.size(), 0, text.data(), textLength, &textLength)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(insert.Handle()))) << insert.Error();
        }
    }
    for (const bool hs1 : {false, true}) {
        SCOPED_TRACE(hs1 ? "HiveServer1" : "HiveServer2");
        auto connection = ConnectTo(hs1, "");
        DriverManagerStatement select(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(select, "SELECT d, s FROM kept ORDER BY id")))
            << select.Error();
        for (size_t row = 0; row < 3; ++row) {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(select.Handle()))) << select.Error();
            double value = 0;
            char text[64] = {};
            SQLLEN indicator = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(select.Handle(), 1, SQL_C_DOUBLE, &value, 0, &indicator)))
                << select.Error();
            EXPECT_TRUE(std::isnan(values[row]) ? std::isnan(value) : value == values[row]) << value;
            ASSERT_TRUE(
                SQL_SUCCEEDED(SQLGetData(select.Handle(), 2, SQL_C_CHAR, text, sizeof text, &indicator)))
                << select.Error();
            EXPECT_STREQ(text, texts[row]);
        }
    }
}

TEST(TestServerSparkTyping, ResultsAreDescribedAsSparkDescribesThemAndTheirValuesFit) {
    TestServerProcess server({"--literal-types", "spark"});
    {
        DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
        DriverManagerStatement statement(setup);
        ASSERT_TRUE(
            SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE typed (d DECIMAL(10,2), x DOUBLE)")))
            << statement.Error();
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "INSERT INTO typed VALUES (12.34, 2.5)")))
            << statement.Error();
    }
    for (const bool hs1 : {false, true}) {
        SCOPED_TRACE(hs1 ? "HiveServer1" : "HiveServer2");
        DriverManagerConnection connection(
            hs1 ? server.Hs1Port() : server.Hs2Port(),
            std::string(hs1 ? "SparkServerType=1;" : "") + "UseNativeQuery=1;");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        DriverManagerStatement statement(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT d * 1.5, x * 1.5, d / 3, 5 FROM typed")))
            << statement.Error();
        const DescribedColumnStep product = DescribeColumnStep(statement, 1);
        EXPECT_EQ(product.type, SQL_DECIMAL);
        EXPECT_EQ(product.size, 13u);
        EXPECT_EQ(product.digits, 3);
        EXPECT_EQ(DescribeColumnStep(statement, 2).type, SQL_DOUBLE);
        const DescribedColumnStep quotient = DescribeColumnStep(statement, 3);
        EXPECT_EQ(quotient.size, 14u);
        EXPECT_EQ(quotient.digits, 6);
        EXPECT_EQ(DescribeColumnStep(statement, 4).type, SQL_INTEGER);
        EXPECT_EQ(FetchSteps(statement), (std::vector<StepRow>{{"18.510", "3.75", "4.113333", "5"}}));
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
