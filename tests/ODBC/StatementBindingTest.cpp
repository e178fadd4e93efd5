#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "tests/ODBC/ODBCTestSupport.h"

namespace {

SQLWCHAR* Wide(const char16_t* text) {
    return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text));
}

std::string FirstState(SQLSMALLINT type, SQLHANDLE handle) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (SQLGetDiagRecW(type, handle, 1, state, &native, nullptr, 0, &length) == SQL_NO_DATA) {
        return "";
    }
    return std::string(state, state + 5);
}

// A statement of a connection to the test data store, through the exported functions.
class StatementBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env), SQL_SUCCESS);
        ASSERT_EQ(SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                  SQL_SUCCESS);
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc), SQL_SUCCESS);
        const SQLRETURN rc = SQLDriverConnectW(m_dbc, nullptr, Wide(u"DRIVER={Orvex};"), SQL_NTS, nullptr, 0,
                                               nullptr, SQL_DRIVER_NOPROMPT);
        ASSERT_TRUE(SQL_SUCCEEDED(rc)) << FirstState(SQL_HANDLE_DBC, m_dbc);
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt), SQL_SUCCESS);
    }
    void TearDown() override {
        if (m_stmt != SQL_NULL_HANDLE) {
            SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        }
        if (m_dbc != SQL_NULL_HANDLE) {
            SQLDisconnect(m_dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        }
        if (m_env != SQL_NULL_HANDLE) {
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
        }
    }

    // Other tests replace the process's Platform with their own; this one runs on its own too.
    Orvex::ODBC::Testing::ScopedPlatform m_platform;
    SQLHENV m_env = SQL_NULL_HANDLE;
    SQLHDBC m_dbc = SQL_NULL_HANDLE;
    SQLHSTMT m_stmt = SQL_NULL_HANDLE;
};

TEST_F(StatementBindingTest, DescribesThePreparedColumns) {
    ASSERT_EQ(SQLPrepareW(m_stmt, Wide(u"SELECT * FROM people"), SQL_NTS), SQL_SUCCESS)
        << FirstState(SQL_HANDLE_STMT, m_stmt);
    SQLSMALLINT count = 0;
    ASSERT_EQ(SQLNumResultCols(m_stmt, &count), SQL_SUCCESS);
    EXPECT_EQ(count, 4);
    SQLWCHAR name[8] = {};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    ASSERT_EQ(SQLDescribeColW(m_stmt, 4, name, 8, &nameLength, &type, &size, &digits, &nullable),
              SQL_SUCCESS);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(name)), u"score");
    EXPECT_EQ(type, SQL_DECIMAL);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(digits, 2);
    EXPECT_EQ(SQLDescribeColW(m_stmt, 5, name, 8, &nameLength, &type, &size, &digits, &nullable), SQL_ERROR);
    EXPECT_EQ(FirstState(SQL_HANDLE_STMT, m_stmt), "07009");

    SQLLEN numeric = 0;
    SQLSMALLINT stringLength = 0;
    ASSERT_EQ(SQLColAttributeW(m_stmt, 4, SQL_DESC_OCTET_LENGTH, nullptr, 0, &stringLength, &numeric),
              SQL_SUCCESS);
    EXPECT_EQ(stringLength, 8);
    EXPECT_EQ(SQLColAttributeW(m_stmt, 1, SQL_DESC_ALLOC_TYPE, nullptr, 0, nullptr, &numeric), SQL_ERROR);
    EXPECT_EQ(FirstState(SQL_HANDLE_STMT, m_stmt), "HY091");
}

TEST_F(StatementBindingTest, BindColChecksColumnAndTypeAndUnbindsOnFailure) {
    ASSERT_EQ(SQLPrepareW(m_stmt, Wide(u"SELECT * FROM people"), SQL_NTS), SQL_SUCCESS)
        << FirstState(SQL_HANDLE_STMT, m_stmt);
    SQLINTEGER id = 0;
    SQLLEN indicator = 0;
    EXPECT_EQ(SQLBindCol(m_stmt, 0, SQL_C_LONG, &id, 0, &indicator), SQL_ERROR);
    EXPECT_EQ(FirstState(SQL_HANDLE_STMT, m_stmt), "HYC00");
    EXPECT_EQ(SQLBindCol(m_stmt, 5, SQL_C_LONG, &id, 0, &indicator), SQL_ERROR);
    EXPECT_EQ(FirstState(SQL_HANDLE_STMT, m_stmt), "07009");
    EXPECT_EQ(SQLBindCol(m_stmt, 2, SQL_C_CHAR, &id, -1, &indicator), SQL_ERROR);
    EXPECT_EQ(FirstState(SQL_HANDLE_STMT, m_stmt), "HY090");
    EXPECT_EQ(SQLBindCol(m_stmt, 1, SQL_C_LONG, &id, 0, &indicator), SQL_SUCCESS);
    EXPECT_EQ(SQLBindCol(m_stmt, 3, SQL_C_LONG, nullptr, 0, nullptr), SQL_SUCCESS)
        << "unbinding an unbound column";
}

TEST_F(StatementBindingTest, BindParameterFillsBothParameterDescriptors) {
    SQLHDESC ipd = SQL_NULL_HANDLE;
    ASSERT_EQ(SQLGetStmtAttrW(m_stmt, SQL_ATTR_IMP_PARAM_DESC, &ipd, 0, nullptr), SQL_SUCCESS);
    unsigned char tiny = 7;
    char decimal[16] = "12.5";
    SQL_TIMESTAMP_STRUCT stamp{};
    ASSERT_EQ(
        SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_UTINYINT, SQL_INTEGER, 0, 0, &tiny, 0, nullptr),
        SQL_SUCCESS);
    ASSERT_EQ(
        SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 10, 2, decimal, 16, nullptr),
        SQL_SUCCESS);
    ASSERT_EQ(SQLBindParameter(m_stmt, 3, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 0, 3,
                               &stamp, 0, nullptr),
              SQL_SUCCESS);
    SQLSMALLINT value = 0;
    ASSERT_EQ(SQLGetDescFieldW(ipd, 1, SQL_DESC_UNSIGNED, &value, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(SQLGetDescFieldW(ipd, 2, SQL_DESC_PRECISION, &value, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(value, 10);
    ASSERT_EQ(SQLGetDescFieldW(ipd, 2, SQL_DESC_SCALE, &value, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(value, 2);
    ASSERT_EQ(SQLGetDescFieldW(ipd, 3, SQL_DESC_PRECISION, &value, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(value, 3);

    // A bind refused after its records were made leaves neither record behind.
    SQLHDESC apd = SQL_NULL_HANDLE;
    ASSERT_EQ(SQLGetStmtAttrW(m_stmt, SQL_ATTR_APP_PARAM_DESC, &apd, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(
        SQLBindParameter(m_stmt, 4, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, decimal, -1, nullptr),
        SQL_ERROR);
    EXPECT_EQ(FirstState(SQL_HANDLE_STMT, m_stmt), "HY090");
    EXPECT_EQ(
        SQLBindParameter(m_stmt, 4, SQL_PARAM_INPUT, SQL_C_GUID, SQL_INTEGER, 0, 0, decimal, 0, nullptr),
        SQL_ERROR);
    EXPECT_EQ(FirstState(SQL_HANDLE_STMT, m_stmt), "07006");
    EXPECT_EQ(SQLBindParameter(m_stmt, 4, SQL_PARAM_INPUT, 1234, SQL_INTEGER, 0, 0, decimal, 0, nullptr),
              SQL_ERROR);
    EXPECT_EQ(FirstState(SQL_HANDLE_STMT, m_stmt), "HY003");
    SQLSMALLINT count = 0;
    ASSERT_EQ(SQLGetDescFieldW(ipd, 0, SQL_DESC_COUNT, &count, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(SQLGetDescFieldW(apd, 0, SQL_DESC_COUNT, &count, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(count, 3);
}

}  // namespace
