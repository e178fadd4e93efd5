// Values sent at execution with SQLPutData, as an application sends them through the Driver Manager:
// how SQL_NTS is measured for each C type, and pieces of no length given without a buffer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using PutDataPieces = StepSuite;

struct PutDataPiece {
    const void* data;
    SQLLEN length;
};

// The pieces of one value; the value read back, or the SQLSTATE of the piece that fails.
struct PutDataCase {
    const char* name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    std::vector<PutDataPiece> pieces;
    const char* stored;
    const char* state;
};

const char16_t kWideThree[] = u"3";
const char16_t kWideText[] = u"wide \u00e9";
// No zero byte anywhere: a measure by terminator would read past it.
const SQLINTEGER kNoZeroByte = 0x41414141;
const double kDouble = 2.5;
const unsigned char kBytes[] = {1, 2, 3};

TEST_F(PutDataPieces, EachPieceIsMeasuredByItsType) {
    const PutDataCase cases[] = {
        {"NarrowTerminated", SQL_C_CHAR, SQL_VARCHAR, {{"ab", SQL_NTS}, {"c", SQL_NTS}}, "abc", nullptr},
        {"WideTerminatedIntoInteger", SQL_C_WCHAR, SQL_INTEGER, {{kWideThree, SQL_NTS}}, "3", nullptr},
        {"WideTerminatedIntoText",
         SQL_C_WCHAR,
         SQL_VARCHAR,
         {{kWideText, SQL_NTS}},
         "wide \xc3\xa9",
         nullptr},
        {"IntegerWithNtsIsFourBytes",
         SQL_C_SLONG,
         SQL_INTEGER,
         {{&kNoZeroByte, SQL_NTS}},
         "1094795585",
         nullptr},
        {"DoubleWithNtsIsEightBytes", SQL_C_DOUBLE, SQL_DOUBLE, {{&kDouble, SQL_NTS}}, "2.5", nullptr},
        {"BytesHaveNoTerminator", SQL_C_BINARY, SQL_VARBINARY, {{kBytes, SQL_NTS}}, nullptr, "HY090"},
        // A piece of no length without a buffer is empty, never NULL, wherever it comes.
        {"EmptyFirstPiece", SQL_C_CHAR, SQL_VARCHAR, {{nullptr, 0}, {"abc", SQL_NTS}}, "abc", nullptr},
        {"EmptyOnlyPiece", SQL_C_CHAR, SQL_VARCHAR, {{nullptr, 0}}, "", nullptr},
        {"EmptyMiddlePiece", SQL_C_CHAR, SQL_VARCHAR, {{"ab", 2}, {nullptr, 0}, {"c", 1}}, "abc", nullptr},
        {"EmptyWidePiece", SQL_C_WCHAR, SQL_VARCHAR, {{nullptr, 0}, {kWideThree, SQL_NTS}}, "3", nullptr},
        {"NullIsOnlySqlNullData", SQL_C_CHAR, SQL_VARCHAR, {{nullptr, SQL_NULL_DATA}}, "<NULL>", nullptr},
        // A fixed-size value cannot be empty.
        {"EmptyInteger", SQL_C_SLONG, SQL_INTEGER, {{nullptr, 0}}, nullptr, "HY090"},
    };
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    SQLHSTMT h = statement.Handle();
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "DROP TABLE IF EXISTS putdata_pieces")));
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(
        statement, "CREATE TABLE putdata_pieces (id INT, tag STRING, num INT, real_num DOUBLE)")))
        << statement.Error();
    SQLINTEGER id = 0;
    for (const PutDataCase& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        // Binary values are refused before they reach the statement: any column does for them.
        const char* column = c.sqlType == SQL_INTEGER ? "num" : c.sqlType == SQL_DOUBLE ? "real_num" : "tag";
        ASSERT_EQ(PrepareStep(statement,
                              std::string("INSERT INTO putdata_pieces (id, ") + column + ") VALUES (?, ?)"),
                  SQL_SUCCESS)
            << statement.Error();
        SQLLEN atExecution = SQL_DATA_AT_EXEC;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, nullptr)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 2, SQL_PARAM_INPUT, c.cType, c.sqlType, 100, 0,
                                                   reinterpret_cast<SQLPOINTER>(2), 0, &atExecution)));
        ASSERT_EQ(SQLExecute(h), SQL_NEED_DATA) << statement.Error();
        SQLPOINTER token = nullptr;
        ASSERT_EQ(SQLParamData(h, &token), SQL_NEED_DATA);
        SQLRETURN rc = SQL_SUCCESS;
        for (const PutDataPiece& piece : c.pieces) {
            rc = SQLPutData(h, const_cast<void*>(piece.data), piece.length);
            if (!SQL_SUCCEEDED(rc)) {
                break;
            }
        }
        if (c.state != nullptr || !SQL_SUCCEEDED(rc)) {
            EXPECT_EQ(rc, SQL_ERROR);
            EXPECT_EQ(FirstState(statement), c.state != nullptr ? c.state : "");
            SQLCancel(h);
            continue;
        }
        ASSERT_TRUE(SQL_SUCCEEDED(SQLParamData(h, &token))) << statement.Error();
        SQLFreeStmt(h, SQL_RESET_PARAMS);

        DriverManagerStatement check(*connection);
        const std::string query =
            std::string("SELECT ") + column + " FROM putdata_pieces WHERE id = " + std::to_string(id);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(check, query))) << check.Error();
        EXPECT_EQ(FetchSteps(check), std::vector<StepRow>{{c.stored}});
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
