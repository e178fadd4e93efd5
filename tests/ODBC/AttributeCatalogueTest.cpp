#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "ODBC/ConnectionAttributeCatalogue.h"
#include "ODBC/StatementAttributeCatalogue.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {
namespace {

using Support::AttributeDataType;

TEST(ConnectionAttributeCatalogue, ClassifiesEveryAttributeItKnows) {
    const struct {
        SQLINTEGER attribute;
        AttributeDataType type;
        bool local;
        bool readOnly;
    } rows[] = {
        {SQL_ATTR_ASYNC_ENABLE, Support::ATTR_UINT_NATIVE, true, false},
        {SQL_ATTR_ACCESS_MODE, Support::ATTR_UINT32, false, false},
        {SQL_ATTR_AUTOCOMMIT, Support::ATTR_UINT32, false, false},
        {SQL_ATTR_LOGIN_TIMEOUT, Support::ATTR_UINT32, false, false},
        {SQL_ATTR_TXN_ISOLATION, Support::ATTR_UINT32, false, false},
        {SQL_ATTR_CURRENT_CATALOG, Support::ATTR_WSTRING, false, false},
        {SQL_ATTR_QUIET_MODE, Support::ATTR_UINT_NATIVE, false, false},
        {SQL_ATTR_PACKET_SIZE, Support::ATTR_UINT32, false, false},
        {SQL_ATTR_CONNECTION_TIMEOUT, Support::ATTR_UINT32, false, false},
        {SQL_ATTR_ANSI_APP, Support::ATTR_INT32, false, false},
        {SQL_ATTR_CONNECTION_DEAD, Support::ATTR_UINT32, false, true},
        {SQL_ATTR_AUTO_IPD, Support::ATTR_UINT32, false, true},
        {SQL_ATTR_METADATA_ID, Support::ATTR_UINT32, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.attribute);
        EXPECT_TRUE(ConnectionAttributeCatalogue::IsKnown(row.attribute));
        EXPECT_EQ(ConnectionAttributeCatalogue::GetValueType(row.attribute), row.type);
        EXPECT_EQ(ConnectionAttributeCatalogue::IsStoredLocally(row.attribute), row.local);
        EXPECT_EQ(ConnectionAttributeCatalogue::IsReadOnly(row.attribute), row.readOnly);
    }
}

TEST(StatementAttributeCatalogue, ClassifiesEveryAttributeItKnows) {
    enum : unsigned { L = 1, D = 2, R = 4, F = 8, H = 16, N = 32 };
    const struct {
        SQLINTEGER attribute;
        AttributeDataType type;
        unsigned lists;
    } rows[] = {
        {SQL_ATTR_CURSOR_SENSITIVITY, Support::ATTR_UINT_NATIVE, L},
        {SQL_ATTR_CURSOR_SCROLLABLE, Support::ATTR_UINT_NATIVE, L},
        {SQL_ATTR_QUERY_TIMEOUT, Support::ATTR_UINT_NATIVE, D | N},
        {SQL_ATTR_MAX_ROWS, Support::ATTR_UINT_NATIVE, D | N},
        {SQL_ATTR_NOSCAN, Support::ATTR_UINT_NATIVE, L},
        {SQL_ATTR_MAX_LENGTH, Support::ATTR_UINT_NATIVE, D | N},
        {SQL_ATTR_ASYNC_ENABLE, Support::ATTR_UINT_NATIVE, L | R},
        {SQL_ATTR_ROW_BIND_TYPE, Support::ATTR_UINT_NATIVE, F},
        {SQL_ATTR_CURSOR_TYPE, Support::ATTR_UINT_NATIVE, L | N},
        {SQL_ATTR_CONCURRENCY, Support::ATTR_UINT_NATIVE, L | N},
        {SQL_ROWSET_SIZE, Support::ATTR_UINT_NATIVE, L},
        {SQL_ATTR_RETRIEVE_DATA, Support::ATTR_UINT_NATIVE, D | N},
        {SQL_ATTR_USE_BOOKMARKS, Support::ATTR_UINT_NATIVE, L},
        {SQL_ATTR_ROW_NUMBER, Support::ATTR_UINT_NATIVE, L | R},
        {SQL_ATTR_ENABLE_AUTO_IPD, Support::ATTR_UINT_NATIVE, L},
        {SQL_ATTR_PARAM_BIND_OFFSET_PTR, Support::ATTR_POINTER, F},
        {SQL_ATTR_PARAM_BIND_TYPE, Support::ATTR_UINT_NATIVE, F},
        {SQL_ATTR_PARAM_OPERATION_PTR, Support::ATTR_POINTER, F},
        {SQL_ATTR_PARAM_STATUS_PTR, Support::ATTR_POINTER, F},
        {SQL_ATTR_PARAMS_PROCESSED_PTR, Support::ATTR_POINTER, F},
        {SQL_ATTR_PARAMSET_SIZE, Support::ATTR_UINT_NATIVE, F},
        {SQL_ATTR_ROW_BIND_OFFSET_PTR, Support::ATTR_POINTER, F},
        {SQL_ATTR_ROW_OPERATION_PTR, Support::ATTR_POINTER, F},
        {SQL_ATTR_ROW_STATUS_PTR, Support::ATTR_POINTER, F},
        {SQL_ATTR_ROWS_FETCHED_PTR, Support::ATTR_POINTER, F},
        {SQL_ATTR_ROW_ARRAY_SIZE, Support::ATTR_UINT_NATIVE, F | N},
        {SQL_ATTR_APP_ROW_DESC, Support::ATTR_POINTER, H},
        {SQL_ATTR_APP_PARAM_DESC, Support::ATTR_POINTER, H},
        {SQL_ATTR_IMP_ROW_DESC, Support::ATTR_POINTER, H | R},
        {SQL_ATTR_IMP_PARAM_DESC, Support::ATTR_POINTER, H | R},
        {SQL_ATTR_METADATA_ID, Support::ATTR_UINT_NATIVE, L},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.attribute);
        EXPECT_TRUE(StatementAttributeCatalogue::IsKnown(row.attribute));
        EXPECT_EQ(StatementAttributeCatalogue::GetValueType(row.attribute), row.type);
        EXPECT_EQ(StatementAttributeCatalogue::IsLocalAttribute(row.attribute), (row.lists & L) != 0);
        EXPECT_EQ(StatementAttributeCatalogue::IsDataStoreAttribute(row.attribute), (row.lists & D) != 0);
        EXPECT_EQ(StatementAttributeCatalogue::IsReadOnly(row.attribute), (row.lists & R) != 0);
        EXPECT_EQ(StatementAttributeCatalogue::IsDescriptorFieldAttribute(row.attribute),
                  (row.lists & F) != 0);
        EXPECT_EQ(StatementAttributeCatalogue::IsDescriptorHandleAttribute(row.attribute),
                  (row.lists & H) != 0);
        EXPECT_EQ(StatementAttributeCatalogue::AllowsNearestValue(row.attribute), (row.lists & N) != 0);
    }
}

TEST(AttributeCatalogues, AttributesOutsideThemAreUnknownToEveryQuestion) {
    const SQLINTEGER unknown[] = {SQL_ATTR_KEYSET_SIZE,
                                  SQL_ATTR_SIMULATE_CURSOR,
                                  SQL_GET_BOOKMARK,
                                  SQL_ATTR_FETCH_BOOKMARK_PTR,
                                  -3,
                                  10002,
                                  1065,
                                  0x7FFFFFFF};
    for (SQLINTEGER attribute : unknown) {
        SCOPED_TRACE(attribute);
        EXPECT_FALSE(StatementAttributeCatalogue::IsKnown(attribute));
        EXPECT_FALSE(StatementAttributeCatalogue::IsLocalAttribute(attribute));
        EXPECT_FALSE(StatementAttributeCatalogue::IsReadOnly(attribute));
        try {
            StatementAttributeCatalogue::GetValueType(attribute);
            ADD_FAILURE() << "expected UnknownAttribute";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(u"UnknownAttribute"));
            EXPECT_EQ(e.GetDiagState(), Support::DIAG_GENERAL_ERROR);
        }
    }
    EXPECT_FALSE(ConnectionAttributeCatalogue::IsKnown(SQL_ATTR_MAX_ROWS));
    EXPECT_FALSE(ConnectionAttributeCatalogue::IsReadOnly(SQL_ATTR_TRACE));
    EXPECT_THROW(ConnectionAttributeCatalogue::GetValueType(SQL_ATTR_TRACE), Support::ErrorException);
}

}  // namespace
}  // namespace Orvex::ODBC
