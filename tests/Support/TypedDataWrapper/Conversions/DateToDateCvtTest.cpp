#include "Support/TypedDataWrapper/Conversions/DateToDateCvt.h"

#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "DatetimeTestCells.h"
#include "Support/TypedDataWrapper/TDWDate.h"

namespace Orvex::Support::DatetimeTesting {
namespace {

TestCell DateToDateCvtDateCell(int16_t in_year, uint16_t in_month, uint16_t in_day) {
    TestCell cell = MakeCell(SQL_TYPE_DATE);
    TDWDate& date = CellValue<TDWDate>(cell);
    date.Year = in_year;
    date.Month = in_month;
    date.Day = in_day;
    return cell;
}

void ExpectDate(TestCell& in_cell, int16_t in_year, uint16_t in_month, uint16_t in_day) {
    const TDWDate& date = CellValue<TDWDate>(in_cell);
    EXPECT_EQ(date.Year, in_year);
    EXPECT_EQ(date.Month, in_month);
    EXPECT_EQ(date.Day, in_day);
}

TEST(DateToDateCvt, CastCopiesTheDate) {
    DateToDateCvt converter;
    TestCell source = DateToDateCvtDateCell(-44, 3, 15);
    TestCell target = DateToDateCvtDateCell(2000, 1, 1);
    ExpectNoResult(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data));
    ExpectDate(target, -44, 3, 15);
    EXPECT_EQ(target.data->GetFullLength(), 6u);
    EXPECT_FALSE(target.data->IsNull());

    source.data->SetNull(true);
    ExpectNoResult(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data));
    EXPECT_TRUE(target.data->IsNull());
    ExpectDate(target, -44, 3, 15);
}

TEST(DateToDateCvt, FetchWritesTheSixBytesOfTheDateStructure) {
    DateToDateCvt converter;
    TestCell source = DateToDateCvtDateCell(2014, 3, 5);
    TestBuffer buffer(SQL_C_TYPE_DATE, 6);
    ExpectNoResult(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value));
    const SQL_DATE_STRUCT date = buffer.As<SQL_DATE_STRUCT>();
    EXPECT_EQ(date.year, 2014);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 5);
    EXPECT_EQ(buffer.value.GetConvertedLength(), 6);

    SqlCData unbound(SQL_C_TYPE_DATE);
    AutoPtr<ConversionResult> result =
        static_cast<ISqlToCConverter&>(converter).Convert(*source.data, unbound);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
}

TEST(DateToDateCvt, ParameterDateMustExist) {
    DateToDateCvt converter;
    struct Case {
        SQL_DATE_STRUCT date;
        bool exists;
    };
    constexpr Case kCases[] = {
        {{2014, 3, 5}, true},   {{-4713, 1, 1}, true}, {{2000, 2, 29}, true}, {{2014, 13, 1}, false},
        {{1900, 2, 29}, false}, {{0, 1, 1}, false},    {{2014, 4, 0}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        TestParameter parameter(SQL_C_TYPE_DATE, c.date);
        TestCell target = DateToDateCvtDateCell(1999, 9, 9);
        AutoPtr<ConversionResult> result =
            static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *target.data);
        if (c.exists) {
            ExpectNoResult(result);
            ExpectDate(target, c.date.year, c.date.month, c.date.day);
            EXPECT_EQ(target.data->GetFullLength(), 6u);
        } else {
            ExpectResult(result, CONV_DATETIME_FIELD_OVERFLOW);
            ExpectDate(target, 1999, 9, 9);
        }
    }
}

}  // namespace
}  // namespace Orvex::Support::DatetimeTesting
