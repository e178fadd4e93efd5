#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "ODBC/ExplicitAppDescriptor.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/ODBC/DescriptorTestSupport.h"
#include "tests/ODBC/ODBCTestSupport.h"

namespace Orvex::ODBC {
namespace {

using Testing::GetValue;
using Testing::ReadFirstDiag;
using Testing::SetInt;

class DescriptorTest : public ::testing::Test {
protected:
    DescriptorTest() {
        for (Descriptor* descriptor : {static_cast<Descriptor*>(&m_ard), static_cast<Descriptor*>(&m_apd),
                                       static_cast<Descriptor*>(&m_ird), static_cast<Descriptor*>(&m_ipd)}) {
            descriptor->GetDiagManager().SetODBC2Behavior(false);
        }
    }

    // Result columns for the IRD: (SQL type, name, nullable).
    void AddColumn(int16_t sqlType, const char* name, int32_t nullable = SQL_NULLABLE, uint32_t length = 0) {
        Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata(new DSI::DSIColumnMetadata());
        columnMetadata->m_name = name;
        columnMetadata->m_isUnnamed = false;
        columnMetadata->m_nullable = nullable;
        columnMetadata->m_length = length;
        m_columns.AddColumn(Support::AutoPtr<DSI::IColumn>(new DSI::DSIResultSetColumn(
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0),
            std::move(columnMetadata))));
    }

    Testing::ScopedPlatform m_platform;
    Testing::KeyEchoMessageSource m_messages;
    ImplicitAppDescriptor m_ard{1, &m_messages, nullptr, nullptr, true};
    ImplicitAppDescriptor m_apd{2, &m_messages, nullptr, nullptr, false};
    ImplRowDescriptor m_ird{3, &m_messages, nullptr, nullptr};
    ImplParamDescriptor m_ipd{4, &m_messages, nullptr, nullptr};
    DSI::DSIResultSetColumns m_columns;
};

TEST_F(DescriptorTest, ConciseTypeDerivesTypeAndSubcodeAndResetsTheBinding) {
    ASSERT_EQ(SetInt(m_ard, 0, SQL_DESC_COUNT, 1), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ard, 1, SQL_DESC_CONCISE_TYPE), SQL_C_DEFAULT);
    int32_t cell = 0;
    ASSERT_EQ(SetInt(m_ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_LONG), SQL_SUCCESS);
    ASSERT_EQ(m_ard.SQLSetDescFieldW(1, SQL_DESC_DATA_PTR, &cell, 0), SQL_SUCCESS);
    ASSERT_EQ(SetInt(m_ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_TYPE_DATE), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ard, 1, SQL_DESC_TYPE), SQL_DATETIME);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ard, 1, SQL_DESC_DATETIME_INTERVAL_CODE), SQL_CODE_DATE);
    EXPECT_EQ(GetValue<SQLPOINTER>(m_ard, 1, SQL_DESC_DATA_PTR), nullptr);
}

TEST_F(DescriptorTest, DatetimeTypeNeedsItsSubcodeFirst) {
    EXPECT_EQ(SetInt(m_ard, 1, SQL_DESC_TYPE, SQL_DATETIME), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ard).sqlState, "HY021");
    EXPECT_EQ(ReadFirstDiag(m_ard).key, "InvalidDatetimeCodeIdent");
    ASSERT_EQ(SetInt(m_ard, 1, SQL_DESC_DATETIME_INTERVAL_CODE, SQL_CODE_TIMESTAMP), SQL_SUCCESS);
    ASSERT_EQ(SetInt(m_ard, 1, SQL_DESC_TYPE, SQL_DATETIME), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ard, 1, SQL_DESC_CONCISE_TYPE), SQL_C_TYPE_TIMESTAMP);
}

TEST_F(DescriptorTest, NumericPrecisionAlsoSetsTheLength) {
    ASSERT_EQ(SetInt(m_apd, 1, SQL_DESC_CONCISE_TYPE, SQL_C_NUMERIC), SQL_SUCCESS);
    ASSERT_EQ(SetInt(m_apd, 1, SQL_DESC_PRECISION, 10), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLULEN>(m_apd, 1, SQL_DESC_LENGTH), 10u);
}

TEST_F(DescriptorTest, ParameterTypeFieldsStayConsistent) {
    ASSERT_EQ(SetInt(m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_INTERVAL_DAY_TO_SECOND), SQL_SUCCESS);
    ASSERT_EQ(SetInt(m_ipd, 1, SQL_DESC_SCALE, 3), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ipd, 1, SQL_DESC_PRECISION), 3);
    EXPECT_EQ(SetInt(m_ipd, 1, SQL_DESC_DATETIME_INTERVAL_PRECISION, 10), SQL_ERROR);

    ASSERT_EQ(SetInt(m_ipd, 2, SQL_DESC_CONCISE_TYPE, SQL_DOUBLE), SQL_SUCCESS);
    const auto before = GetValue<SQLSMALLINT>(m_ipd, 2, SQL_DESC_PRECISION);
    EXPECT_EQ(SetInt(m_ipd, 2, SQL_DESC_PRECISION, 7), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ipd, 2, SQL_DESC_PRECISION), before);
}

TEST_F(DescriptorTest, RowDescriptorAnswersOnlyOnceAResultIsAttached) {
    SQLSMALLINT count = 0;
    EXPECT_EQ(m_ird.SQLGetDescFieldW(0, SQL_DESC_COUNT, &count, 0, nullptr), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ird).sqlState, "HY007");
    m_ird.SetResultColumns(nullptr);
    EXPECT_EQ(m_ird.SQLGetDescFieldW(0, SQL_DESC_COUNT, &count, 0, nullptr), SQL_NO_DATA);
}

TEST_F(DescriptorTest, CutNameIsReportedWithItsFullLength) {
    AddColumn(SQL_INTEGER, "hello");
    m_ird.SetResultColumns(&m_columns);
    SQLWCHAR name[2] = {0x7777, 0x7777};
    SQLINTEGER length = 0;
    EXPECT_EQ(m_ird.SQLGetDescFieldW(1, SQL_DESC_NAME, name, 4, &length), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(name[0], u'h');
    EXPECT_EQ(name[1], 0);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(ReadFirstDiag(m_ird).sqlState, "01004");
}

TEST_F(DescriptorTest, ColumnValueOutsideOdbcValuesIsAnError) {
    AddColumn(SQL_INTEGER, "c", 3);
    m_ird.SetResultColumns(&m_columns);
    SQLRETURN rc = SQL_SUCCESS;
    GetValue<SQLSMALLINT>(m_ird, 1, SQL_DESC_NULLABLE, &rc);
    EXPECT_EQ(rc, SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ird).key, "DescFieldValueNotSupported");
}

TEST_F(DescriptorTest, NegativeRecordNumberIsRefusedEvenForHeaderFields) {
    SQLSMALLINT count = 0;
    EXPECT_EQ(m_ard.SQLGetDescFieldW(-1, SQL_DESC_COUNT, &count, 0, nullptr), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ard).sqlState, "07009");
}

TEST_F(DescriptorTest, BindTypeTravelsAsThirtyTwoBits) {
    ASSERT_EQ(m_ard.SQLSetDescFieldW(0, SQL_DESC_BIND_TYPE, reinterpret_cast<SQLPOINTER>(0x100000020ULL), 0),
              SQL_SUCCESS);
    uint64_t value = ~0ULL;
    SQLINTEGER length = 0;
    ASSERT_EQ(m_ard.SQLGetDescFieldW(0, SQL_DESC_BIND_TYPE, &value, 8, &length), SQL_SUCCESS);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(value & 0xffffffffULL, 0x20u);
    EXPECT_EQ(value >> 32, 0xffffffffULL) << "only four bytes are written";
}

TEST_F(DescriptorTest, ParameterBookmarkRecordIgnoresStoresAndRefusesReads) {
    EXPECT_EQ(SetInt(m_apd, 0, SQL_DESC_CONCISE_TYPE, SQL_C_LONG), SQL_SUCCESS);
    SQLRETURN rc = SQL_SUCCESS;
    GetValue<SQLSMALLINT>(m_apd, 0, SQL_DESC_CONCISE_TYPE, &rc);
    EXPECT_EQ(rc, SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_apd).key, "BookmarkColumnNotSupported");
}

TEST_F(DescriptorTest, CountResizesTheRecordsButKeepsTheBookmark) {
    ASSERT_EQ(SetInt(m_ard, 0, SQL_DESC_CONCISE_TYPE, SQL_C_SBIGINT), SQL_SUCCESS);
    ASSERT_EQ(SetInt(m_ard, 3, SQL_DESC_CONCISE_TYPE, SQL_C_LONG), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ard, 0, SQL_DESC_COUNT), 3);
    ASSERT_EQ(SetInt(m_ard, 0, SQL_DESC_COUNT, 0), SQL_SUCCESS);
    EXPECT_TRUE(m_ard.HasRecord(0));
    EXPECT_FALSE(m_ard.HasRecord(3));
    ASSERT_EQ(SetInt(m_ard, 0, SQL_DESC_COUNT, 5), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ard, 5, SQL_DESC_CONCISE_TYPE), SQL_C_DEFAULT);
    EXPECT_FALSE(m_ard.HasRecord(5));
    // A negative count would cut away the bookmark entry the rest of the code relies on.
    EXPECT_EQ(SetInt(m_ard, 0, SQL_DESC_COUNT, -1), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ard).sqlState, "07009");
    EXPECT_TRUE(m_ard.HasRecord(0));
}

TEST_F(DescriptorTest, CopyFromRowDescriptorTakesColumnTypesAsCTypes) {
    AddColumn(SQL_INTEGER, "a");
    AddColumn(SQL_VARCHAR, "b", SQL_NULLABLE, 20);
    m_ird.SetResultColumns(&m_columns);
    ASSERT_EQ(SetInt(m_ard, 0, SQL_DESC_ARRAY_SIZE, 7), SQL_SUCCESS);
    EXPECT_EQ(m_ard.SQLCopyDesc(&m_ird), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ard).sqlState, "HY021");
    EXPECT_EQ(ReadFirstDiag(m_ard).key, "IllegalDescConciseType");
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ard, 1, SQL_DESC_CONCISE_TYPE), SQL_C_LONG);
    EXPECT_EQ(GetValue<SQLPOINTER>(m_ard, 1, SQL_DESC_DATA_PTR), nullptr);
    EXPECT_EQ(GetValue<SQLULEN>(m_ard, 0, SQL_DESC_ARRAY_SIZE), 7u);
}

TEST_F(DescriptorTest, CopyRefusalsAndCopyOntoItself) {
    ASSERT_EQ(SetInt(m_ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_LONG), SQL_SUCCESS);
    EXPECT_EQ(m_ipd.SQLCopyDesc(&m_ard), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ipd).sqlState, "HY091");
    EXPECT_EQ(m_ird.SQLCopyDesc(&m_ard), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ird).sqlState, "HY016");
    EXPECT_EQ(m_ard.SQLCopyDesc(&m_ard), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ard, 1, SQL_DESC_CONCISE_TYPE), SQL_C_LONG);
}

TEST_F(DescriptorTest, FieldStoresAreCheckedPerKind) {
    struct Case {
        const char* name;
        Descriptor* descriptor;
        SQLSMALLINT field;
        SQLLEN value;
        const char* sqlState;  // nullptr: accepted
    };
    const Case cases[] = {
        {"unknown 7 on ARD", &m_ard, 7, 0, "HY091"},
        {"unknown 30 on APD", &m_apd, 30, 0, "HY091"},
        {"unknown 7 on IPD", &m_ipd, 7, 0, "HY091"},
        {"unknown 30 on IRD", &m_ird, 30, 0, "HY016"},
        {"radix is read-only", &m_ard, SQL_DESC_NUM_PREC_RADIX, 10, "HY091"},
        {"nullable of a parameter", &m_ipd, SQL_DESC_NULLABLE, 1, "HY091"},
        {"IRD type", &m_ird, SQL_DESC_CONCISE_TYPE, SQL_INTEGER, "HY016"},
        {"C date", &m_ard, SQL_DESC_CONCISE_TYPE, SQL_C_DATE, nullptr},
        {"C interval", &m_ard, SQL_DESC_CONCISE_TYPE, SQL_C_INTERVAL_YEAR, nullptr},
        {"3 is no C type", &m_ard, SQL_DESC_CONCISE_TYPE, 3, "HY021"},
        {"SQL timestamp", &m_ipd, SQL_DESC_CONCISE_TYPE, SQL_TYPE_TIMESTAMP, nullptr},
        {"99 is no SQL type", &m_ipd, SQL_DESC_CONCISE_TYPE, 99, "HY021"},
        {"named parameter", &m_ipd, SQL_DESC_UNNAMED, SQL_NAMED, "HY092"},
        {"negative buffer size", &m_ard, SQL_DESC_OCTET_LENGTH, -1, "HY090"},
        {"empty array", &m_apd, SQL_DESC_ARRAY_SIZE, 0, "HY024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SQLRETURN rc = SetInt(*c.descriptor, 1, c.field, c.value);
        if (c.sqlState == nullptr) {
            EXPECT_EQ(rc, SQL_SUCCESS);
        } else {
            EXPECT_EQ(rc, SQL_ERROR);
            EXPECT_EQ(ReadFirstDiag(*c.descriptor).sqlState, c.sqlState);
        }
    }
    SQLRETURN rc = SQL_SUCCESS;
    EXPECT_EQ(GetValue<SQLINTEGER>(m_ard, 1, SQL_DESC_NUM_PREC_RADIX, &rc), 0);
    EXPECT_EQ(rc, SQL_SUCCESS);
    GetValue<SQLINTEGER>(m_ird, 1, 30, &rc);
    EXPECT_EQ(ReadFirstDiag(m_ird).sqlState, "HY091");
}

TEST_F(DescriptorTest, SetDescRecRefusesAnIntervalSubtypeOutOfRange) {
    EXPECT_EQ(m_ard.SQLSetDescRec(1, SQL_INTERVAL, 14, 0, 0, 0, nullptr, nullptr, nullptr), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ard).key, "InvalidIntevalSubcodeIdent");
    EXPECT_EQ(m_ard.SQLSetDescRec(1, SQL_INTERVAL, 3, 0, 0, 0, nullptr, nullptr, nullptr), SQL_SUCCESS);
    EXPECT_EQ(GetValue<SQLSMALLINT>(m_ard, 1, SQL_DESC_CONCISE_TYPE), SQL_C_INTERVAL_DAY);
}

TEST_F(DescriptorTest, DataPointerIsStoredOnlyWhenTheRecordIsConsistent) {
    int32_t cell = 0;
    ASSERT_EQ(SetInt(m_apd, 1, SQL_DESC_CONCISE_TYPE, SQL_C_INTERVAL_YEAR), SQL_SUCCESS);
    ASSERT_EQ(SetInt(m_apd, 1, SQL_DESC_DATETIME_INTERVAL_CODE, 0), SQL_SUCCESS);
    EXPECT_EQ(m_apd.SQLSetDescFieldW(1, SQL_DESC_DATA_PTR, &cell, 0), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_apd).key, "InvalidIntervalCode");
    EXPECT_EQ(GetValue<SQLPOINTER>(m_apd, 1, SQL_DESC_DATA_PTR), nullptr);

    ASSERT_EQ(SetInt(m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_DECIMAL), SQL_SUCCESS);
    ASSERT_EQ(SetInt(m_ipd, 1, SQL_DESC_SCALE, -1), SQL_SUCCESS);
    EXPECT_EQ(m_ipd.SQLSetDescFieldW(1, SQL_DESC_DATA_PTR, &cell, 0), SQL_ERROR);
    EXPECT_EQ(ReadFirstDiag(m_ipd).sqlState, "HY104");
}

TEST_F(DescriptorTest, GetDescRecOnAnApplicationDescriptorLeavesNameAndNullableAlone) {
    ASSERT_EQ(SetInt(m_ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_LONG), SQL_SUCCESS);
    SQLWCHAR name[4] = {u'x', 0, 0, 0};
    SQLSMALLINT nameLength = 77, type = 0, nullable = 77;
    SQLLEN length = 0;
    ASSERT_EQ(
        m_ard.SQLGetDescRecW(1, name, 4, &nameLength, &type, nullptr, &length, nullptr, nullptr, &nullable),
        SQL_SUCCESS);
    EXPECT_EQ(type, SQL_C_LONG);
    EXPECT_EQ(name[0], u'x');
    EXPECT_EQ(nameLength, 77);
    EXPECT_EQ(nullable, 77);
    EXPECT_EQ(
        m_ard.SQLGetDescRecW(9, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr, nullptr, nullptr),
        SQL_NO_DATA);
}

}  // namespace
}  // namespace Orvex::ODBC
