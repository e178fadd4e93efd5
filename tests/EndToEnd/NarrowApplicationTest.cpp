// What a narrow (ANSI) application meets through the Driver Manager: texts longer than a 16-bit length
// are refused rather than cut, 32-bit texts pass whole, and literals and parameters are narrow types.
#include <string>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using NarrowApplication = StepSuite;

TEST_F(NarrowApplication, CursorNameTooLongForItsLengthIsRefusedNotCut) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    // 65,576 bytes: as a 16-bit length, 40.
    const std::string name(65576, 'c');
    EXPECT_EQ(SQLSetCursorName(statement.Handle(), StepText(name), SQL_NTS), SQL_ERROR);
    EXPECT_EQ(FirstState(statement), "HY090");
    SQLCHAR current[128] = {};
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQLGetCursorName(statement.Handle(), current, sizeof current, &length), SQL_SUCCESS);
    EXPECT_NE(std::string(reinterpret_cast<char*>(current)), name.substr(0, 40));
}

// Well past the 16,382 characters a 16-bit wide buffer holds.
TEST_F(NarrowApplication, NativeSqlTranslatesLongTextWhole) {
    auto connection = Connect();
    const std::string literal = "'" + std::string(20000, 'q') + "'";
    const std::string sql = "SELECT " + literal + " FROM small";
    // The translation names the column and the table its own way: room for that beside the literal.
    std::string out(sql.size() + 1024, '\0');
    SQLINTEGER length = 0;
    ASSERT_EQ(
        SQLNativeSql(connection->Handle(), StepText(sql), SQL_NTS, reinterpret_cast<SQLCHAR*>(out.data()),
                     static_cast<SQLINTEGER>(out.size()), &length),
        SQL_SUCCESS)
        << Diagnostics(SQL_HANDLE_DBC, connection->Handle());
    const std::string translated = out.c_str();
    EXPECT_EQ(length, static_cast<SQLINTEGER>(translated.size()));
    EXPECT_NE(translated.find(literal), std::string::npos) << translated.substr(0, 200);
}

TEST_F(NarrowApplication, LiteralsAndParametersAreNarrowCharacterTypes) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_EQ(PrepareStep(statement, "SELECT 'abc' AS t FROM small WHERE name = ?"), SQL_SUCCESS)
        << statement.Error();
    SQLSMALLINT columnType = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    ASSERT_EQ(
        SQLDescribeCol(statement.Handle(), 1, nullptr, 0, nullptr, &columnType, &size, &digits, &nullable),
        SQL_SUCCESS)
        << statement.Error();
    EXPECT_EQ(columnType, SQL_CHAR);
    SQLSMALLINT parameterType = 0;
    ASSERT_EQ(SQLDescribeParam(statement.Handle(), 1, &parameterType, &size, &digits, &nullable), SQL_SUCCESS)
        << statement.Error();
    EXPECT_EQ(parameterType, SQL_VARCHAR);
}

}  // namespace
}  // namespace Orvex::EndToEnd
