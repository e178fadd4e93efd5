// Text cells hold their text and nothing else: every type that can be written as text goes into
// VARCHAR and WVARCHAR and back through the engine's converters, and is fetched into SQL_C_CHAR and
// SQL_C_WCHAR, with the exact bytes and lengths checked on the way.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "../../ConverterTestSupport.h"
#include "ConversionTestSupport.h"
#include "EncodingScope.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex::Support {
namespace {

struct TextCellRoundTripCase {
    const char* name;
    int16_t sqlType;
    bool isUnsigned;
    // Interval leading precision, or the exact types' precision; 0 keeps the type's default.
    uint64_t length;
    // Fractional-seconds precision or exact scale; -1 keeps the type's default.
    int16_t precision;
    const char* text;
};

constexpr TextCellRoundTripCase kTextCellRoundTripCases[] = {
    {"bit", SQL_BIT, false, 0, -1, "1"},
    {"signed tinyint", SQL_TINYINT, false, 0, -1, "-128"},
    {"unsigned tinyint", SQL_TINYINT, true, 0, -1, "255"},
    {"smallint", SQL_SMALLINT, false, 0, -1, "-32768"},
    {"integer", SQL_INTEGER, false, 0, -1, "-2147483648"},
    {"unsigned integer", SQL_INTEGER, true, 0, -1, "4294967295"},
    {"bigint", SQL_BIGINT, false, 0, -1, "-9223372036854775808"},
    {"unsigned bigint", SQL_BIGINT, true, 0, -1, "18446744073709551615"},
    {"real", SQL_REAL, false, 0, -1, "-2.5"},
    {"double", SQL_DOUBLE, false, 0, -1, "1234.125"},
    {"float", SQL_FLOAT, false, 0, -1, "0.5"},
    {"numeric", SQL_NUMERIC, false, 0, 3, "-12.345"},
    {"decimal", SQL_DECIMAL, false, 0, 2, "98765.43"},
    {"date", SQL_TYPE_DATE, false, 0, -1, "2024-02-29"},
    {"time", SQL_TYPE_TIME, false, 0, -1, "23:05:09"},
    {"timestamp", SQL_TYPE_TIMESTAMP, false, 0, 3, "2024-02-29 23:05:09.125"},
    {"guid", SQL_GUID, false, 0, -1, "01234567-89AB-CDEF-0123-456789ABCDEF"},
    {"binary", SQL_VARBINARY, false, 0, -1, "00FF7A"},
    {"year", SQL_INTERVAL_YEAR, false, 4, -1, "2024"},
    {"month", SQL_INTERVAL_MONTH, false, 3, -1, "-125"},
    {"year to month", SQL_INTERVAL_YEAR_TO_MONTH, false, 2, -1, "12-07"},
    {"day", SQL_INTERVAL_DAY, false, 3, -1, "400"},
    {"hour", SQL_INTERVAL_HOUR, false, 2, -1, "-23"},
    {"minute", SQL_INTERVAL_MINUTE, false, 4, -1, "1440"},
    {"second", SQL_INTERVAL_SECOND, false, 5, 3, "86400.250"},
    {"day to hour", SQL_INTERVAL_DAY_TO_HOUR, false, 2, -1, "3 04"},
    {"day to minute", SQL_INTERVAL_DAY_TO_MINUTE, false, 2, -1, "-3 04:05"},
    {"day to second", SQL_INTERVAL_DAY_TO_SECOND, false, 2, 6, "3 04:05:06.000007"},
    {"hour to minute", SQL_INTERVAL_HOUR_TO_MINUTE, false, 3, -1, "100:59"},
    {"hour to second", SQL_INTERVAL_HOUR_TO_SECOND, false, 2, 0, "12:34:56"},
    {"minute to second", SQL_INTERVAL_MINUTE_TO_SECOND, false, 2, 2, "-59:59.99"},
};

bool IsWide(int16_t in_sqlType) {
    return in_sqlType == SQL_WCHAR || in_sqlType == SQL_WVARCHAR || in_sqlType == SQL_WLONGVARCHAR;
}

TestCell MakeValueCell(const TextCellRoundTripCase& in_case) {
    TestCell cell;
    cell.metadata = SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_case.sqlType,
                                                                                   in_case.isUnsigned, 0);
    const bool isExact = in_case.sqlType == SQL_NUMERIC || in_case.sqlType == SQL_DECIMAL;
    if (isExact) {
        cell.metadata->SetPrecision(18);
        cell.metadata->SetScale(in_case.precision);
    } else {
        if (in_case.length != 0) {
            cell.metadata->SetLengthOrIntervalPrecision(in_case.length);
        }
        if (in_case.precision >= 0) {
            cell.metadata->SetPrecision(in_case.precision);
        }
    }
    cell.data = SqlDataFactory::GetInstance().CreateNewSqlData(cell.metadata.get());
    return cell;
}

AutoPtr<ConversionResult> Fetch(SqlData& in_source, SqlCData& io_target) {
    return SqlConverterFactory::GetInstance()
        .CreateSqlToCConverter(in_source, io_target.GetMetadata(), nullptr)
        ->Convert(in_source, io_target);
}

// The text as the bytes of a cell or buffer: ASCII, or UTF-16LE for the wide ones.
std::string Bytes(const std::string& in_text, bool in_wide) {
    return in_wide ? Utf16LeBytes(std::u16string(in_text.begin(), in_text.end())) : in_text;
}

// A text cell that holds exactly the bytes of the text, as a server's column value does.
TestCell MakeTextCell(int16_t in_sqlType, const std::string& in_text) {
    TestCell cell = MakeCell(in_sqlType, 64);
    StoreBytes(*cell.data, Bytes(in_text, IsWide(in_sqlType)));
    return cell;
}

void ExpectTextCell(SqlData& in_cell, const std::string& in_text, bool in_wide) {
    const std::string expected = Bytes(in_text, in_wide);
    EXPECT_FALSE(in_cell.IsNull());
    EXPECT_EQ(in_cell.GetLength(), expected.size());
    EXPECT_EQ(in_cell.GetFullLength(), expected.size());
    EXPECT_EQ(ReadBytes(in_cell), expected);
}

// The application is told the text's length and finds the text at the start of its buffer; whether a
// terminator follows is the fetch layer's business for character sources, so it is not checked here.
void ExpectFetchedText(SqlData& in_source, int16_t in_cType, const std::string& in_text) {
    SCOPED_TRACE(in_cType == SQL_C_CHAR ? "SQL_C_CHAR" : "SQL_C_WCHAR");
    TestBuffer buffer(in_cType, 128);
    const AutoPtr<ConversionResult> result = Fetch(in_source, buffer.value);
    EXPECT_EQ(result, nullptr) << ResultKey(result);
    const std::string expected = Bytes(in_text, in_cType == SQL_C_WCHAR);
    EXPECT_EQ(buffer.value.GetConvertedLength(), static_cast<int64_t>(expected.size()));
    EXPECT_EQ(buffer.Kept(expected.size()), expected);
}

class TextCellRoundTrip : public testing::Test {
protected:
    // ASCII text is itself in every encoding in force here, so the expected bytes are plain.
    EncodingScope m_encodings{ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE};
};

TEST_F(TextCellRoundTrip, EveryTextTypeGoesThroughVarcharAndWvarcharAndIsFetchedAsText) {
    for (const TextCellRoundTripCase& c : kTextCellRoundTripCases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.text;
        TestCell value = MakeValueCell(c);
        {
            TestCell source = MakeTextCell(SQL_VARCHAR, text);
            const AutoPtr<ConversionResult> read = Convert(*source.data, *value.data);
            ASSERT_EQ(read, nullptr) << ResultKey(read);
        }
        ExpectFetchedText(*value.data, SQL_C_CHAR, text);
        ExpectFetchedText(*value.data, SQL_C_WCHAR, text);

        for (const int16_t textType : {SQL_VARCHAR, SQL_WVARCHAR, SQL_CHAR, SQL_WCHAR}) {
            SCOPED_TRACE(textType);
            const bool wide = IsWide(textType);
            TestCell cell = MakeCell(textType, 64);
            const AutoPtr<ConversionResult> written = Convert(*value.data, *cell.data);
            EXPECT_EQ(written, nullptr) << ResultKey(written);
            ExpectTextCell(*cell.data, text, wide);

            // The cell's text reads back as the same value, and goes on to the application unchanged.
            TestCell back = MakeValueCell(c);
            const AutoPtr<ConversionResult> read = Convert(*cell.data, *back.data);
            EXPECT_EQ(read, nullptr) << ResultKey(read);
            TestCell again = MakeCell(SQL_VARCHAR, 64);
            EXPECT_EQ(Convert(*back.data, *again.data), nullptr);
            ExpectTextCell(*again.data, text, false);
            ExpectFetchedText(*cell.data, SQL_C_CHAR, text);
            ExpectFetchedText(*cell.data, SQL_C_WCHAR, text);
        }
    }
}

// Copies between text cells keep the value length: no terminator is added on the way.
TEST_F(TextCellRoundTrip, TextCopiesBetweenCharacterCellsAddNothing) {
    for (const int16_t sourceType : {SQL_CHAR, SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR}) {
        for (const int16_t targetType : {SQL_CHAR, SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR}) {
            SCOPED_TRACE(testing::Message() << sourceType << " -> " << targetType);
            TestCell source = MakeTextCell(sourceType, "abc");
            TestCell target = MakeCell(targetType, 64);
            EXPECT_EQ(Convert(*source.data, *target.data), nullptr);
            ExpectTextCell(*target.data, "abc", IsWide(targetType));
        }
    }
}

// A character column whose code page is not based on ASCII gets the text's characters in that code
// page, from the engine and from parameters alike.
TEST_F(TextCellRoundTrip, TextIsWrittenInTheCodePageOfACellNotBasedOnAscii) {
    constexpr EncodingType kIbm037 = 41;
    for (const TextCellRoundTripCase& c : kTextCellRoundTripCases) {
        SCOPED_TRACE(c.name);
        TestCell value = MakeValueCell(c);
        {
            TestCell source = MakeTextCell(SQL_VARCHAR, c.text);
            ASSERT_EQ(Convert(*source.data, *value.data), nullptr);
        }
        EncodingScope ebcdic(kIbm037, ENC_UTF16_LE, ENC_UTF16_LE);
        TestCell cell = MakeCell(SQL_VARCHAR, 64);
        ASSERT_EQ(cell.metadata->GetEncoding(), kIbm037);
        const AutoPtr<ConversionResult> written = Convert(*value.data, *cell.data);
        EXPECT_EQ(written, nullptr) << ResultKey(written);
        const std::string expected =
            Testing::Encode(std::u16string(c.text, c.text + std::strlen(c.text)), "IBM037");
        EXPECT_EQ(cell.data->GetLength(), expected.size());
        EXPECT_EQ(ReadBytes(*cell.data), expected);
    }
}

TEST_F(TextCellRoundTrip, ParametersAreWrittenInTheCodePageOfACellNotBasedOnAscii) {
    struct Parameter {
        int16_t cType;
        std::string bytes;
        const char* text;
    };
    auto bytesOf = [](const auto& in_value) {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    };
    const Parameter parameters[] = {
        {SQL_C_BIT, std::string(1, '\1'), "1"},
        {SQL_C_SLONG, bytesOf(int32_t{-42}), "-42"},
        {SQL_C_DOUBLE, bytesOf(-2.5), "-2.5"},
        {SQL_C_TYPE_DATE, bytesOf(SQL_DATE_STRUCT{2024, 2, 29}), "2024-02-29"},
        {SQL_C_TYPE_TIME, bytesOf(SQL_TIME_STRUCT{23, 5, 9}), "23:05:09"},
        {SQL_C_TYPE_TIMESTAMP, bytesOf(SQL_TIMESTAMP_STRUCT{2024, 2, 29, 23, 5, 9, 0}),
         "2024-02-29 23:05:09"},
        {SQL_C_GUID, bytesOf(SQLGUID{0x01234567, 0x89AB, 0xCDEF, {0, 1, 2, 3, 4, 5, 6, 7}}),
         "01234567-89AB-CDEF-0001-020304050607"},
    };
    constexpr EncodingType kIbm037 = 41;
    EncodingScope ebcdic(kIbm037, ENC_UTF16_LE, ENC_UTF16_LE);
    for (const Parameter& p : parameters) {
        SCOPED_TRACE(p.text);
        TestBuffer source(p.cType, static_cast<int64_t>(p.bytes.size()));
        std::memcpy(source.bytes.data(), p.bytes.data(), p.bytes.size());
        source.value.SetLength(static_cast<int64_t>(p.bytes.size()));
        if (p.cType == SQL_C_TYPE_TIMESTAMP) {
            source.value.GetMetadata().SetPrecision(0);
        }
        TestCell cell = MakeCell(SQL_CHAR, 64);
        const AutoPtr<ConversionResult> written =
            SqlConverterFactory::GetInstance()
                .CreateCToSqlConverter(source.value.GetMetadata(), *cell.data, nullptr)
                ->Convert(source.value, *cell.data);
        EXPECT_EQ(written, nullptr) << ResultKey(written);
        const std::string expected =
            Testing::Encode(std::u16string(p.text, p.text + std::strlen(p.text)), "IBM037");
        EXPECT_EQ(cell.data->GetLength(), expected.size());
        EXPECT_EQ(ReadBytes(*cell.data), expected);
    }
}

}  // namespace
}  // namespace Orvex::Support
