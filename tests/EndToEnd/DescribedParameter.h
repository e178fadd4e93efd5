// A statement's one marker bound as clients that bind the driver's description do: as text, to exactly
// the type, size and digits SQLDescribeParam gives.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

#include <gtest/gtest.h>

#include "DriverManagerSession.h"

namespace Orvex::EndToEnd {

struct DescribedParameter {
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
};

// Prepares through the narrow or the wide call, describes the one marker into out_described, binds the
// value as SQL_C_CHAR or SQL_C_WCHAR text to that description and executes. False, with the failure
// added, where the execution fails; the statement's rows are the caller's to fetch.
inline bool ExecuteAsDescribed(DriverManagerStatement& statement, const std::string& sql,
                               const std::string& value, bool wide, DescribedParameter& out_described) {
    SQLHSTMT h = statement.Handle();
    std::u16string wideSql(sql.begin(), sql.end());
    std::string narrowSql = sql;
    EXPECT_TRUE(SQL_SUCCEEDED(wide ? SQLPrepareW(h, reinterpret_cast<SQLWCHAR*>(wideSql.data()), SQL_NTS)
                                   : SQLPrepare(h, reinterpret_cast<SQLCHAR*>(narrowSql.data()), SQL_NTS)))
        << statement.Error();
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    EXPECT_TRUE(
        SQL_SUCCEEDED(SQLDescribeParam(h, 1, &out_described.type, &out_described.size, &digits, &nullable)))
        << statement.Error();
    std::u16string wideValue(value.begin(), value.end());
    std::string narrowValue = value;
    SQLLEN length = wide ? static_cast<SQLLEN>(wideValue.size() * 2) : static_cast<SQLLEN>(value.size());
    void* buffer = wide ? static_cast<void*>(wideValue.data()) : static_cast<void*>(narrowValue.data());
    EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 1, SQL_PARAM_INPUT, wide ? SQL_C_WCHAR : SQL_C_CHAR,
                                               out_described.type, out_described.size, digits, buffer, length,
                                               &length)))
        << statement.Error();
    if (!SQL_SUCCEEDED(SQLExecute(h))) {
        ADD_FAILURE() << "SQLExecute: " << statement.Error();
        return false;
    }
    return true;
}

}  // namespace Orvex::EndToEnd
