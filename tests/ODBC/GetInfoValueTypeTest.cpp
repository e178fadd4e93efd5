// Which SQLGetInfo information types answer with text, and with which number widths the others answer.
#include <gtest/gtest.h>

#include <sqlext.h>

#include "ODBC/GetInfoValueType.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {
namespace {

TEST(GetInfoValueType, GivesEachInformationTypesValueKind) {
    struct Case {
        uint16_t infoType;
        Support::AttributeDataType expected;
    };
    const Case cases[] = {
        {SQL_MAX_DRIVER_CONNECTIONS, Support::ATTR_UINT16},
        {SQL_DATA_SOURCE_NAME, Support::ATTR_WSTRING},
        {SQL_DRIVER_HDBC, Support::ATTR_UINT_NATIVE},
        {SQL_FETCH_DIRECTION, Support::ATTR_INT32},
        {SQL_ODBC_API_CONFORMANCE, Support::ATTR_INT16},
        {SQL_DBMS_NAME, Support::ATTR_WSTRING},
        {SQL_TXN_CAPABLE, Support::ATTR_UINT16},
        {SQL_SCHEMA_USAGE, Support::ATTR_UINT32},
        {SQL_DRIVER_HDESC, Support::ATTR_UINT_NATIVE},
        {173, Support::ATTR_UINT32},
        {SQL_XOPEN_CLI_YEAR, Support::ATTR_WSTRING},
        {SQL_CURSOR_SENSITIVITY, Support::ATTR_UINT32},
        {SQL_COLLATION_SEQ, Support::ATTR_WSTRING},
        {SQL_MAX_IDENTIFIER_LEN, Support::ATTR_UINT16},
        {SQL_ASYNC_MODE, Support::ATTR_UINT32},
        {SQL_MAX_ASYNC_CONCURRENT_STATEMENTS, Support::ATTR_UINT32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.infoType);
        EXPECT_EQ(GetInfoValueType(c.infoType), c.expected);
    }
}

TEST(GetInfoValueType, RefusesTypesNoVersionDefines) {
    for (uint16_t infoType : {174, 200, 9999, 10006, 10020, 10023, 65535}) {
        SCOPED_TRACE(infoType);
        EXPECT_THROW(GetInfoValueType(infoType), Support::ErrorException);
    }
}

}  // namespace
}  // namespace Orvex::ODBC
