#include "Driver/Core/SOHiveResultSetUtilities.h"

#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "DSI/DSIColumnMetadata.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {
namespace {

std::string Narrow(const Support::orvex_wstring& in_text) {
    return in_text.GetAsEncodedString(Support::ENC_UTF8);
}

struct Described {
    int16_t sqlType;
    uint64_t length;
    int16_t precision;
    int16_t scale;
    std::string hiveName;
};

Described Describe(const std::string& in_hiveType, const SOConnectionSettings& in_settings) {
    auto column = SOHiveResultSetUtilities::CreateSelectColumn("cat", "sch", "tab", "c", in_hiveType, nullptr,
                                                               in_settings);
    const Support::SqlTypeMetadata& type = *column->GetMetadata();
    EXPECT_EQ(Narrow(type.GetTypeName()), Narrow(type.GetLocalTypeName()));
    return {type.GetSqlType(), type.GetLength(), type.GetPrecision(), type.GetScale(),
            Narrow(type.GetLocalTypeName())};
}

TEST(SOHiveResultSetUtilities, DescribesHiveTypesWrittenAsText) {
    SOConnectionSettings settings;
    SOConnectionSettings unicode;
    SOConnectionSettings older;
    SOConnectionSettings odbc2;
    settings.m_capabilityLevel = unicode.m_capabilityLevel = odbc2.m_capabilityLevel = 4;
    older.m_capabilityLevel = 3;
    unicode.m_useUnicodeSqlCharacterTypes = true;
    odbc2.m_odbcVersion = 2;
    struct Row {
        const char* hiveType;
        const SOConnectionSettings* settings;
        Described expected;
    };
    const Row rows[] = {
        {"varchar(20)", &unicode, {SQL_WVARCHAR, 20, 0, 0, "VARCHAR"}},
        {"varchar", &settings, {SQL_VARCHAR, 255, 0, 0, "VARCHAR"}},
        {"char(300)", &settings, {SQL_CHAR, 300, 0, 0, "CHAR"}},
        {"char", &settings, {SQL_CHAR, 255, 0, 0, "CHAR"}},
        {"string", &settings, {SQL_VARCHAR, 255, 0, 0, "STRING"}},
        {"string", &unicode, {SQL_WVARCHAR, 255, 0, 0, "STRING"}},
        {"decimal(10,2)", &settings, {SQL_DECIMAL, 10, 10, 2, "DECIMAL"}},
        {"decimal(10,2)", &older, {SQL_DECIMAL, 38, 38, 10, "DECIMAL"}},
        {"decimal(12,x)", &settings, {SQL_DECIMAL, 12, 12, 10, "DECIMAL"}},
        {"date", &settings, {SQL_TYPE_DATE, 0, 0, 0, "DATE"}},
        {"date", &odbc2, {SQL_DATE, 0, 0, 0, "DATE"}},
        {"INT", &settings, {SQL_VARCHAR, 255, 0, 0, "STRING"}},
        {"int", &settings, {SQL_INTEGER, 0, 0, 0, "INT"}},
        {"double", &settings, {SQL_DOUBLE, 15, 15, 0, "DOUBLE"}},
        {"float", &settings, {SQL_REAL, 7, 7, 0, "FLOAT"}},
        {"binary", &settings, {SQL_VARBINARY, 32767, 0, 0, "BINARY"}},
        {"boolean", &settings, {SQL_BIT, 0, 0, 0, "BOOLEAN"}},
        {"array<int>", &settings, {SQL_VARCHAR, 255, 0, 0, "STRING"}},
        {"varchar(-5)", &settings, {SQL_VARCHAR, 255, 0, 0, "VARCHAR"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hiveType);
        const Described got = Describe(row.hiveType, *row.settings);
        EXPECT_EQ(got.sqlType, row.expected.sqlType);
        EXPECT_EQ(got.hiveName, row.expected.hiveName);
        if (row.expected.length != 0) {
            EXPECT_EQ(got.length, row.expected.length);
        }
        if (row.expected.precision != 0) {
            EXPECT_EQ(got.precision, row.expected.precision);
            EXPECT_EQ(got.scale, row.expected.scale);
        }
    }
}

// An application sizes its buffer for a DECIMAL's text by the octet length: the digits, a sign and a
// decimal point.
TEST(SOHiveResultSetUtilities, DecimalOctetLengthHoldsSignAndPoint) {
    SOConnectionSettings settings;
    settings.m_capabilityLevel = 4;
    for (const auto& [hiveType, octets] : {std::pair<const char*, uint64_t>{"decimal(18,4)", 20},
                                           std::pair<const char*, uint64_t>{"decimal(38,0)", 40}}) {
        SCOPED_TRACE(hiveType);
        auto column =
            SOHiveResultSetUtilities::CreateSelectColumn("", "", "", "d", hiveType, nullptr, settings);
        EXPECT_EQ(column->GetMetadata()->GetOctetLength(), octets);
    }
}

TEST(SOHiveResultSetUtilities, DayTimeIntervalsHaveFixedSizes) {
    SOConnectionSettings settings;
    auto column =
        SOHiveResultSetUtilities::CreateSelectColumn("", "", "", "c", "interval_day_time", nullptr, settings);
    const Support::SqlTypeMetadata& type = *column->GetMetadata();
    EXPECT_EQ(type.GetSqlType(), SQL_INTERVAL_DAY_TO_SECOND);
    EXPECT_EQ(type.GetStoredColumnSize(), 25U);
    EXPECT_EQ(type.GetStoredDisplaySize(), 26U);
    EXPECT_EQ(type.GetLength(), 9U);
    EXPECT_EQ(type.GetPrecision(), 9);
    EXPECT_EQ(Narrow(type.GetLocalTypeName()), "INTERVAL_DAY_TIME_TYPE");
}

TEST(SOHiveResultSetUtilities, ColumnRecordsCarryTheNamesAndCharacterSizes) {
    SOConnectionSettings settings;
    auto column =
        SOHiveResultSetUtilities::CreateVarcharColumn("SPARK", "s", "t", "na\xC3\xAFve", settings, 30);
    Support::orvex_wstring name;
    column->GetName(name);
    EXPECT_EQ(name.GetAsEncodedString(Support::ENC_UTF8), "na\xC3\xAFve");
    column->GetCatalogName(name);
    EXPECT_EQ(Narrow(name), "SPARK");
    EXPECT_EQ(column->GetColumnSize(), 30U);
    EXPECT_EQ(column->IsNullable(), SQL_NULLABLE);
    EXPECT_EQ(column->GetSearchable(), SQL_SEARCHABLE);
    EXPECT_TRUE(column->IsCaseSensitive());
    EXPECT_FALSE(column->IsUnnamed());

    auto number = SOHiveResultSetUtilities::CreateColumn("", "", "", "n", SQL_BIGINT, settings);
    EXPECT_EQ(number->GetSearchable(), SQL_PRED_BASIC);
    EXPECT_FALSE(number->IsCaseSensitive());
}

TEST(SOHiveResultSetUtilities, ClonesKeepColumnsAndWidenIntervals) {
    SOConnectionSettings settings;
    DSI::DSIResultSetColumns source;
    source.AddColumn(SOHiveResultSetUtilities::CreateVarcharColumn("", "", "t", "v", settings, 40));
    source.AddColumn(SOHiveResultSetUtilities::CreateIntervalColumn("", "", "t", "i", SQL_INTERVAL_HOUR));
    auto copy = SOHiveResultSetUtilities::CloneColumns(source);
    ASSERT_EQ(copy->GetColumnCount(), 2);
    EXPECT_EQ(copy->GetColumn(0)->GetColumnSize(), 40U);
    EXPECT_EQ(copy->GetColumn(0)->GetMetadata()->GetSqlType(), SQL_VARCHAR);
    EXPECT_EQ(copy->GetColumn(1)->GetMetadata()->GetSqlType(), SQL_INTERVAL_DAY_TO_SECOND);
    Support::orvex_wstring name;
    copy->GetColumn(1)->GetName(name);
    EXPECT_EQ(Narrow(name), "i");
}

TEST(SOHiveResultSetUtilities, StatementTextServices) {
    struct Prefix {
        const char* name;
        const char* expected;
    };
    const Prefix prefixes[] = {{"limit_zero.c1", "c1"},
                               {"  LIMIT_ZERO.c1", "c1"},
                               {"Limit_Zero.c1", "c1"},
                               {"limitzero.c1", "limitzero.c1"},
                               {"c1", "c1"}};
    for (const Prefix& p : prefixes) {
        std::string name = p.name;
        SOHiveResultSetUtilities::RemoveLimitZeroPrefix(name);
        EXPECT_EQ(name, p.expected);
    }
    struct Statement {
        const char* text;
        bool noResult;
        bool alwaysRows;  // a WITH or FROM may begin an INSERT
    };
    const Statement statements[] = {
        {"", true, false},
        {"  show tables", false, true},
        {"explain select 1", false, true},
        {"describe t", false, true},
        {"set a.b=1", true, false},
        {"insert into t values (1)", true, false},
        {"set", false, false},
        {"set -v", false, false},
        {"\twith x as (select 1) select * from x", false, false},
        {"/*+ hint */ SELECT 1", false, true},
        {"-- report\n  /* a */ select 1", false, true},
        {"/* unclosed select 1", true, false},
        {"-- select 1", true, false},
        {"FROM t INSERT INTO u SELECT *", false, false},
    };
    for (const Statement& s : statements) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(SOHiveResultSetUtilities::ReturnsNoResultSet(s.text), s.noResult);
        EXPECT_EQ(SOHiveResultSetUtilities::AlwaysReturnsRows(s.text), s.alwaysRows);
    }
    EXPECT_TRUE(SOHiveResultSetUtilities::IsValidVarcharLength(65355));
    EXPECT_FALSE(SOHiveResultSetUtilities::IsValidVarcharLength(65356));
    EXPECT_TRUE(SOHiveResultSetUtilities::IsValidDecimalPrecision(38, 38));
    EXPECT_FALSE(SOHiveResultSetUtilities::IsValidDecimalPrecision(38, 39));
    EXPECT_FALSE(SOHiveResultSetUtilities::IsValidDecimalPrecision(0, 0));
    EXPECT_TRUE(SOHiveResultSetUtilities::IsValidCharLength(255));
    EXPECT_FALSE(SOHiveResultSetUtilities::IsValidCharLength(256));
}

}  // namespace
}  // namespace Orvex::SparkODBC
