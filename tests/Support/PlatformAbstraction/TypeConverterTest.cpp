#include "Support/PlatformAbstraction/TypeConverter.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/ErrorExpectations.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TypeMetadataFixture.h"

namespace Orvex::Support {
namespace {

class TypeConverterTest : public TypeMetadataFixture {};

TEST_F(TypeConverterTest, ToHexStringMayWriteMoreThanItCounts) {
    const uint8_t bytes[] = {0x0F, 0xA0};
    struct Case {
        uint32_t limit;
        const char* written;
        uint32_t count;
    };
    for (const Case& c :
         {Case{4, "0FA0", 4}, Case{1, "0F", 1}, Case{0, "0F", 0}, Case{3, "0FA0", 3}, Case{100, "0FA0", 4}}) {
        SCOPED_TRACE(c.limit);
        std::string target = "stale";
        EXPECT_EQ(TypeConverter::ToHexString(bytes, 2, c.limit, target), c.count);
        EXPECT_EQ(target, c.written);
    }
    std::string empty = "x";
    EXPECT_EQ(TypeConverter::ToHexString(bytes, 0, 10, empty), 0u);
    EXPECT_EQ(empty, "");
}

TEST_F(TypeConverterTest, NumbersFollowTheirTypeAndSignedness) {
    const int32_t allOnes = -1;
    const int16_t small = -300;
    const int8_t tiny = -5;
    const int64_t big = INT64_MIN;
    const double real8 = 0.1;
    const float real4 = 1.5f;
    struct Case {
        const void* value;
        int16_t sqlType;
        bool isUnsigned;
        const char* text;
    };
    const Case cases[] = {
        {&allOnes, SQL_INTEGER, false, "-1"},
        {&allOnes, SQL_INTEGER, true, "4294967295"},
        {&small, SQL_SMALLINT, false, "-300"},
        {&small, SQL_SMALLINT, true, "65236"},
        {&tiny, SQL_TINYINT, false, "-5"},
        {&tiny, SQL_TINYINT, true, "251"},
        {&big, SQL_BIGINT, false, "-9223372036854775808"},
        {&big, SQL_BIGINT, true, "9223372036854775808"},
        {&real8, SQL_DOUBLE, false, "0.1"},
        {&real8, SQL_FLOAT, false, "0.1"},
        {&real4, SQL_REAL, false, "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TypeConverter::ConvertNumberToString(c.value, c.sqlType, c.isUnsigned), c.text);
        EXPECT_EQ(Narrow(TypeConverter::ConvertNumberToWString(c.value, c.sqlType, c.isUnsigned)), c.text);
        EXPECT_EQ(TypeConverter::ConvertToString(c.value, c.sqlType, 8, 8, 0, 0, c.isUnsigned), c.text);
        EXPECT_EQ(Narrow(TypeConverter::ConvertToWString(c.value, c.sqlType, 8, 8, 0, 0, c.isUnsigned)),
                  c.text);
    }
}

TEST_F(TypeConverterTest, ValueTypesUseTheirTextForms) {
    TDWExactNumericType numeric;
    numeric.Parse(orvex_wstring("-0.50"), true);
    const TDWDate date(2024, 2, 29);
    const TDWTime time(13, 5, 9, 123456789);
    const TDWTimestamp timestamp(1999, 12, 31, 23, 59, 58, 500000000);
    const uint8_t data4[8] = {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67};
    const TDWGuid guid(0x01234567u, 0x89AB, 0xCDEF, data4);
    const std::string guidText = guid.ToString();
    ASSERT_EQ(guidText.size(), 36u);
    const uint8_t bit = 1;
    struct Case {
        const void* value;
        int16_t sqlType;
        const char* narrow;
        const char* wide;
    };
    const Case cases[] = {
        {&numeric, SQL_NUMERIC, "-0.50", "-0.50"},
        {&numeric, SQL_DECIMAL, "-0.50", "-0.50"},
        {&date, SQL_TYPE_DATE, "2024-02-29", "2024-02-29"},
        {&date, SQL_DATE, "2024-02-29", "2024-02-29"},
        // The wide form shows no fraction of a TIME whatever the precision.
        {&time, SQL_TYPE_TIME, "13:05:09.123", "13:05:09"},
        {&time, SQL_TIME, "13:05:09.123", "13:05:09"},
        {&timestamp, SQL_TYPE_TIMESTAMP, "1999-12-31 23:59:58.500", "1999-12-31 23:59:58.500"},
        {&guid, SQL_GUID, guidText.c_str(), guidText.c_str()},
        {&bit, SQL_BIT, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrow);
        EXPECT_EQ(TypeConverter::ConvertToString(c.value, c.sqlType, 40, 80, 3, 0, false), c.narrow);
        EXPECT_EQ(Narrow(TypeConverter::ConvertToWString(c.value, c.sqlType, 40, 80, 3, 0, false)), c.wide);
    }
}

TEST_F(TypeConverterTest, CharacterAndBinaryDataAreCutToTheLimit) {
    // The fixture's database encodings: CHAR latin1, WCHAR UTF-16LE; the application's is UTF-8.
    const char latin[] = "caf\xe9s";
    const char16_t wide[] = u"caf\u00e9s";
    const uint8_t binary[] = {0xDE, 0xAD, 0xBE, 0xEF};
    EXPECT_EQ(TypeConverter::ConvertToString(latin, SQL_VARCHAR, 5, 4, 0, 0, false), "caf\xe9");
    EXPECT_EQ(Narrow(TypeConverter::ConvertToWString(latin, SQL_CHAR, 5, 4, 0, 0, false)), "caf\xc3\xa9");
    EXPECT_EQ(TypeConverter::ConvertToString(wide, SQL_WVARCHAR, 10, 8, 0, 0, false), "caf\xc3\xa9");
    EXPECT_EQ(Narrow(TypeConverter::ConvertToWString(wide, SQL_WCHAR, 10, 100, 0, 0, false)), "caf\xc3\xa9s");
    EXPECT_EQ(TypeConverter::ConvertToString(binary, SQL_VARBINARY, 4, 8, 0, 0, false), "DEADBEEF");
    EXPECT_EQ(TypeConverter::ConvertToString(binary, SQL_BINARY, 4, 3, 0, 0, false), "DEAD");
    EXPECT_EQ(Narrow(TypeConverter::ConvertToWString(binary, SQL_LONGVARBINARY, 4, 3, 0, 0, false)), "DEA");
}

TEST_F(TypeConverterTest, NullPointerAndUnknownTypes) {
    EXPECT_EQ(TypeConverter::ConvertToString(nullptr, SQL_INTEGER, 4, 4, 0, 0, false), "");
    EXPECT_TRUE(TypeConverter::ConvertToWString(nullptr, SQL_INTEGER, 4, 4, 0, 0, false).IsNull());
    const int32_t value = 0;
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    const Case cases[] = {
        {[&] { TypeConverter::ConvertNumberToString(&value, SQL_NUMERIC, false); }, "148"},
        {[&] { TypeConverter::ConvertNumberToWString(&value, SQL_BIT, false); }, "234"},
        {[&] { TypeConverter::ConvertToString(&value, 0, 4, 4, 0, 0, false); }, "382"},
        {[&] { TypeConverter::ConvertToWString(&value, SQL_INTERVAL_DAY, 4, 4, 0, 0, false); }, "480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectThrows<InvalidArgumentException>(c.call, "InvalidArgumentParam",
                                               {"in_sqlType", "PlatformAbstraction\\TypeConverter", c.line});
    }
}

// A length shorter than the type's value is refused before a byte is read: the buffer holds only
// that many (ASan would see a read past it).
TEST_F(TypeConverterTest, FixedSizeValueShorterThanItsTypeIsRefused) {
    struct Case {
        int16_t sqlType;
        uint32_t length;
    };
    const Case cases[] = {
        {SQL_BIGINT, 4},  {SQL_DOUBLE, 4},          {SQL_INTEGER, 2}, {SQL_BIT, 0},
        {SQL_NUMERIC, 8}, {SQL_TYPE_TIMESTAMP, 12}, {SQL_GUID, 16},   {SQL_TYPE_DATE, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sqlType);
        std::vector<uint8_t> bytes(c.length + 1, 0);
        const void* value = bytes.data();
        ExpectThrows<InvalidArgumentException>(
            [&] { TypeConverter::ConvertToString(value, c.sqlType, c.length, 100, 0, 0, false); },
            "InvalidArgumentParam", {"in_length", "PlatformAbstraction\\TypeConverter", "164"});
        ExpectThrows<InvalidArgumentException>(
            [&] { TypeConverter::ConvertToWString(value, c.sqlType, c.length, 100, 0, 0, false); },
            "InvalidArgumentParam", {"in_length", "PlatformAbstraction\\TypeConverter", "241"});
    }
}

TEST_F(TypeConverterTest, CellsBecomeUtf8Text) {
    AutoPtr<SqlTypeMetadata> varchar =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_VARCHAR, false, 1);
    AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(varchar.get());
    std::string bytes = "\xe9";
    cell->AttachBuffer(bytes.data(), 1);
    std::string text = "stale";
    ASSERT_EQ(varchar->GetEncoding(), ENC_LATIN1);
    TypeConverter::ConvertSqlDataToString(*cell, text);
    EXPECT_EQ(text, "\xc3\xa9");

    // In UTF-8 the bytes are copied as they are, even when they are not valid UTF-8.
    orvex_wstring::SetDatabaseCharEncoding(ENC_UTF8);
    AutoPtr<SqlTypeMetadata> utf8 =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_CHAR, false, 1);
    AutoPtr<SqlData> utf8Cell = SqlDataFactory::GetInstance().CreateNewSqlData(utf8.get());
    utf8Cell->AttachBuffer(bytes.data(), 1);
    TypeConverter::ConvertSqlDataToString(*utf8Cell, text);
    EXPECT_EQ(text, "\xe9");

    cell->SetNull(true);
    TypeConverter::ConvertSqlDataToString(*cell, text);
    EXPECT_EQ(text, "");

    AutoPtr<SqlTypeMetadata> binaryType =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_VARBINARY, false, 0);
    binaryType->SetLengthOrIntervalPrecision(8);
    AutoPtr<SqlData> binary = SqlDataFactory::GetInstance().CreateNewSqlData(binaryType.get());
    binary->SetLength(3);
    std::memcpy(binary->GetBuffer(), "\x01\xab\xff", 3);
    TypeConverter::ConvertSqlDataToString(*binary, text);
    EXPECT_EQ(text, "01ABFF");

    AutoPtr<SqlTypeMetadata> integerType =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_INTEGER, true, 0);
    AutoPtr<SqlData> integer = SqlDataFactory::GetInstance().CreateNewSqlData(integerType.get());
    *static_cast<uint32_t*>(integer->GetBuffer()) = 4000000000u;
    TypeConverter::ConvertSqlDataToString(*integer, text);
    EXPECT_EQ(text, "4000000000");
}

}  // namespace
}  // namespace Orvex::Support
