// Calls the driver refuses, called through its exports in-process: each refusal carries the SQLSTATE
// an application checks for, on the handle it named, and leaves nothing looping.
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterface/ExportsFixture.h"

namespace {

using Orvex::ODBC::Testing::Exports;
using Orvex::ODBC::Testing::StateOf;

using RefusedCalls = Exports;

// Every descriptor a statement allocates itself stays with it; the refusal is on the descriptor.
TEST_F(RefusedCalls, FreeingAnImplicitDescriptorIsHY017OnTheDescriptor) {
    for (SQLINTEGER attribute :
         {SQL_ATTR_APP_ROW_DESC, SQL_ATTR_APP_PARAM_DESC, SQL_ATTR_IMP_ROW_DESC, SQL_ATTR_IMP_PARAM_DESC}) {
        SCOPED_TRACE(attribute);
        SQLHANDLE descriptor = SQL_NULL_HANDLE;
        ASSERT_EQ(SQLGetStmtAttr(m_statement, attribute, &descriptor, 0, nullptr), SQL_SUCCESS);
        EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_DESC, descriptor), SQL_ERROR);
        EXPECT_EQ(StateOf(SQL_HANDLE_DESC, descriptor), "HY017");
        EXPECT_EQ(StateOf(SQL_HANDLE_DBC, m_connection), "");
        // Still a live handle (the row descriptor answers HY007 until a statement is prepared).
        SQLSMALLINT allocType = 0;
        EXPECT_NE(SQLGetDescField(descriptor, 0, SQL_DESC_ALLOC_TYPE, &allocType, 0, nullptr),
                  SQL_INVALID_HANDLE);
    }
}

TEST_F(RefusedCalls, RowsetSizeZeroIsHY024AndTheOldSizeStays) {
    EXPECT_EQ(SQLSetStmtAttr(m_statement, SQL_ROWSET_SIZE, reinterpret_cast<SQLPOINTER>(0), 0), SQL_ERROR);
    EXPECT_EQ(StateOf(SQL_HANDLE_STMT, m_statement), "HY024");
    SQLULEN size = 0;
    ASSERT_EQ(SQLGetStmtAttr(m_statement, SQL_ROWSET_SIZE, &size, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(size, 1u);
    ASSERT_EQ(SQLExecDirect(m_statement, (SQLCHAR*)"SELECT * FROM people", SQL_NTS), SQL_SUCCESS);
    SQLULEN fetched = 0;
    SQLUSMALLINT status = 0;
    EXPECT_EQ(SQLExtendedFetch(m_statement, SQL_FETCH_NEXT, 0, &fetched, &status), SQL_SUCCESS);
    EXPECT_EQ(fetched, 1u);
}

TEST_F(RefusedCalls, GetDataIntoAnUnknownCTypeIsHY003) {
    ASSERT_EQ(SQLExecDirect(m_statement, (SQLCHAR*)"SELECT * FROM people", SQL_NTS), SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(m_statement), SQL_SUCCESS);
    char buffer[64];
    SQLLEN length = 0;
    for (SQLSMALLINT cType : {SQLSMALLINT{1234}, SQLSMALLINT{-77}, SQLSMALLINT{114}}) {
        SCOPED_TRACE(cType);
        EXPECT_EQ(SQLGetData(m_statement, 1, cType, buffer, sizeof buffer, &length), SQL_ERROR);
        EXPECT_EQ(StateOf(SQL_HANDLE_STMT, m_statement), "HY003");
    }
    // The column is still there to read, and the date and interval C types, which the descriptor's
    // concise-type list leaves to their subcodes, are known types here.
    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_statement, 1, SQL_C_CHAR, buffer, sizeof buffer, &length)));
    SQL_DATE_STRUCT born{};
    EXPECT_EQ(SQLGetData(m_statement, 3, SQL_C_TYPE_DATE, &born, sizeof born, &length), SQL_SUCCESS);
    EXPECT_EQ(born.year, 1815);
}

}  // namespace
