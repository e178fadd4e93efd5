#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ODBC/QueryManagerBase.h"
#include "ODBC/StatementTestSupport.h"

namespace Orvex::ODBC::StatementTesting {
namespace {

using QueryManagerTest = StatementFixture;

SQLRETURN QueryManagerExecDirect(Statement& statement, const char16_t* sql) {
    return statement.SQLExecDirectW(Wide(sql), SQL_NTS);
}

TEST_F(QueryManagerTest, FetchFillsRowsetsThroughTheStatement) {
    Statement& statement = NewStatement();
    int32_t ids[2] = {};
    char names[2][6] = {};
    SQLUSMALLINT status[2] = {};
    SQLULEN fetched = 0;
    ASSERT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(2), 0),
              SQL_SUCCESS);
    ASSERT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_ROW_STATUS_PTR, status, 0), SQL_SUCCESS);
    ASSERT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), SQL_SUCCESS);
    ASSERT_EQ(statement.SQLBindCol(1, SQL_C_SLONG, ids, sizeof(ids[0]), nullptr), SQL_SUCCESS);
    // The name is bound without an indicator: row 4's NULL fails that row alone.
    ASSERT_EQ(statement.SQLBindCol(2, SQL_C_CHAR, names, sizeof(names[0]), nullptr), SQL_SUCCESS);
    ASSERT_EQ(QueryManagerExecDirect(statement, u"SELECT * FROM people"), SQL_SUCCESS);

    EXPECT_EQ(statement.SQLFetch(), SQL_SUCCESS_WITH_INFO);  // "Brahmagupta" is cut
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(status[1], SQL_ROW_SUCCESS_WITH_INFO);
    EXPECT_STREQ(names[1], "Brahm");
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "01004");

    EXPECT_EQ(statement.SQLFetch(), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(status[0], SQL_ROW_SUCCESS_WITH_INFO);
    EXPECT_EQ(status[1], SQL_ROW_ERROR);
    EXPECT_EQ(ids[1], 4);

    EXPECT_EQ(statement.SQLFetch(), SQL_SUCCESS_WITH_INFO);  // "\u00c9mile" takes six bytes
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(status[1], SQL_ROW_NOROW);
    EXPECT_EQ(statement.SQLFetch(), SQL_NO_DATA);
}

TEST_F(QueryManagerTest, GetDataReadsWideTextInPiecesThroughTheStatement) {
    Statement& statement = NewStatement();
    ASSERT_EQ(QueryManagerExecDirect(statement, u"SELECT * FROM people"), SQL_SUCCESS);
    ASSERT_EQ(statement.SQLFetch(), SQL_SUCCESS);
    ASSERT_EQ(statement.SQLFetch(), SQL_SUCCESS);
    std::u16string joined;
    // An odd buffer: each piece still ends on a whole code unit.
    char16_t piece[4];
    SQLLEN length = 0;
    SQLRETURN rc;
    while ((rc = statement.SQLGetData(2, SQL_C_WCHAR, piece, 7, &length)) != SQL_NO_DATA) {
        ASSERT_TRUE(rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) << rc;
        joined += piece;
    }
    EXPECT_EQ(joined, u"Brahmagupta");
    int32_t id = 0;
    EXPECT_EQ(statement.SQLGetData(1, SQL_C_SLONG, &id, 0, nullptr), SQL_ERROR) << "columns go in order";
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "07009");
}

}  // namespace
}  // namespace Orvex::ODBC::StatementTesting
