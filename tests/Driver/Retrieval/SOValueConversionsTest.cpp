// Every case reads one server value into one target through both block forms, which must agree.
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Driver/Retrieval/SODataRetrieverFactory.h"
#include "Driver/Retrieval/SOValueConversions.h"
#include "RetrievalTestCells.h"

namespace Orvex::SparkODBC::RetrievalTesting {
namespace {

struct TargetType {
    int16_t sqlType;
    bool isUnsigned;
};

constexpr TargetType kChar{SQL_VARCHAR, false};
constexpr TargetType kBinary{SQL_VARBINARY, false};
constexpr TargetType kBit{SQL_BIT, false};
constexpr TargetType kInt8{SQL_TINYINT, false};
constexpr TargetType kUInt8{SQL_TINYINT, true};
constexpr TargetType kInt16{SQL_SMALLINT, false};
constexpr TargetType kUInt16{SQL_SMALLINT, true};
constexpr TargetType kInt32{SQL_INTEGER, false};
constexpr TargetType kUInt32{SQL_INTEGER, true};
constexpr TargetType kInt64{SQL_BIGINT, false};
constexpr TargetType kUInt64{SQL_BIGINT, true};
constexpr TargetType kReal{SQL_REAL, false};
constexpr TargetType kDouble{SQL_DOUBLE, false};
constexpr TargetType kDecimal{SQL_DECIMAL, false};
constexpr TargetType kDate{SQL_TYPE_DATE, false};
constexpr TargetType kTimestamp{SQL_TYPE_TIMESTAMP, false};
constexpr TargetType kIntervalYear{SQL_INTERVAL_YEAR, false};
constexpr TargetType kIntervalDay{SQL_INTERVAL_DAY, false};

struct Case {
    const char* name;
    ServerValue value;
    TargetType target;
    std::string expected;
};

const double kTwoTo63 = 9223372036854775808.0;
const double kTwoTo64 = 18446744073709551616.0;

const Case kCases[] = {
    {"BoolIntoChar", Bool(true), kChar, "true"},
    {"BoolFalseIntoChar", Bool(false), kChar, "false"},
    {"BoolIntoBinary", Bool(true), kBinary, std::string("\x01", 1)},
    {"BoolIntoDecimal", Bool(true), kDecimal, "1"},
    {"BoolIntoReal", Bool(false), kReal, "0"},
    {"BoolIntoDouble", Bool(true), kDouble, "1"},
    {"Int16Over8Bits", Int(SO_VK_INT16, 300), kInt8, "!DataConversionError|300,int16,int8"},
    {"Int16Fits8Bits", Int(SO_VK_INT16, 127), kInt8, "127"},
    {"Int16NegativeIntoUnsigned", Int(SO_VK_INT16, -1), kUInt16, "!DataConversionError|-1,int16,uint16"},
    {"Int8NegativeIntoUInt64", Int(SO_VK_INT8, -1), kUInt64, "!DataConversionError|-1,int8,uint64"},
    {"Int8NegativeIntoInt64", Int(SO_VK_INT8, -1), kInt64, "-1"},
    {"Int8NegativeIntoUInt32", Int(SO_VK_INT8, -1), kUInt32, "!DataConversionError|-1,int8,uint32"},
    {"Int8NegativeIntoBit", Int(SO_VK_INT8, -1), kBit, "!DataConversionError|-1,int8,bit"},
    {"Int64IntoInt8", Int(SO_VK_INT64, 300), kInt8, "!DataConversionError|300,int64,int8"},
    {"Int16IntoUInt64", Int(SO_VK_INT16, -3), kUInt64, "!DataConversionError|-3,int16,uint64"},
    {"Int8IntoInt32Widens", Int(SO_VK_INT8, -5), kInt32, "-5"},
    {"Int64LargeIntoDoubleRounds", Int(SO_VK_INT64, (int64_t{1} << 53) + 1), kDouble, "9007199254740992"},
    {"Int32IntoChar", Int(SO_VK_INT32, -1234), kChar, "-1234"},
    {"Int32IntoBinary", Int(SO_VK_INT32, 1), kBinary, std::string("\x01\x00\x00\x00", 4)},
    {"Int64IntoDecimal", Int(SO_VK_INT64, -42), kDecimal, "-42"},
    {"DoubleJustOverInt8", Double(127.5), kInt8, "!DataConversionError|127.5,double64,int8"},
    {"DoubleTruncatedIntoInt8", Double(126.9), kInt8, "126"},
    {"DoubleNegativeIntoUInt8", Double(-0.5), kUInt8, "!DataConversionError|-0.5,double64,uint8"},
    {"DoubleFractionIntoBit", Double(0.9), kBit, "0"},
    {"DoubleOverBit", Double(1.5), kBit, "!DataConversionError|1.5,double64,bit"},
    {"NaNIntoInt32", Double(std::nan("")), kInt32, "!DataConversionError|NaN,double64,int32"},
    // NaN and the infinities are values of a single as of a double.
    {"NaNIntoReal", Double(std::nan("")), kReal, "nan"},
    {"InfinityIntoReal", Double(std::numeric_limits<double>::infinity()), kReal, "inf"},
    {"MinusInfinityIntoReal", Double(-std::numeric_limits<double>::infinity()), kReal, "-inf"},
    {"TwoTo63IntoInt64", Double(kTwoTo63), kInt64,
     "!DataConversionError|9.22337203685478e+018,double64,int64"},
    {"MinusTwoTo63IntoInt64", Double(-kTwoTo63), kInt64, "-9223372036854775808"},
    {"TwoTo64IntoUInt64", Double(kTwoTo64), kUInt64,
     "!DataConversionError|1.84467440737096e+019,double64,uint64"},
    {"TwoTo63IntoUInt64", Double(kTwoTo63), kUInt64, "9223372036854775808"},
    {"LargestBelowTwoTo64", Double(kTwoTo64 - 2048), kUInt64, "18446744073709549568"},
    {"DoubleOverSingle", Double(3.5e38), kReal, "!DataConversionError|3.5e+038,double64,double32"},
    {"DoubleRoundedToSingle", Double(3.4e38), kReal, "3.4e+38"},
    // The shortest text of the largest single lies above it as a double, and still rounds to it.
    {"ShortestLargestSingle", Double(3.4028235e38), kReal, "3.4028235e+38"},
    {"TextOfLargestSingle", Text("-3.4028235e+38"), kReal, "-3.4028235e+38"},
    {"DoubleRoundingPastSingle", Double(3.4028236e38), kReal,
     "!DataConversionError|3.4028236e+038,double64,double32"},
    {"InfinityIntoDouble", Double(std::numeric_limits<double>::infinity()), kDouble, "inf"},
    {"InfinityIntoChar", Double(std::numeric_limits<double>::infinity()), kChar, "INFINITY"},
    {"TenthIntoChar", Double(0.1), kChar, "0.1"},
    {"HugeIntoChar", Double(1e16), kChar, "1e+016"},
    {"TinyIntoChar", Double(1e-16), kChar, "1e-016"},
    {"WholeIntoChar", Double(2.0), kChar, "2"},
    {"SmallStaysFixed", Double(0.000015), kChar, "0.000015"},
    {"ThirdIntoChar", Double(1.0 / 3), kChar, "0.333333333333333"},
    {"DoubleIntoBinary", Double(1.0), kBinary, std::string("\0\0\0\0\0\0\xF0\x3F", 8)},
    {"DoubleIntoDecimal", Double(-1.5), kDecimal, "-1.5"},
    {"InfinityIntoDecimal", Double(std::numeric_limits<double>::infinity()), kDecimal,
     "!TDWNumericStringError|INFINITY"},
    // Text is read whole, as HiveServer1 reads it: a number with more after it is no number.
    {"TextFractionIntoInt32", Text("12.9"), kInt32, "!StrToNumConvFailed|.9"},
    {"TextLeadingBlankIntoInt32", Text(" 7"), kInt32, "!StrToNumConvFailed| 7"},
    {"EmptyTextIntoInt32", Text(""), kInt32, "!StrToNumConvFailed|"},
    {"EmptyTextIntoInt64", Text(""), kInt64, "!StrToNumConvFailed|"},
    {"TextOverUInt8", Text("300"), kUInt8, "!StrToNumConvFailedOverflow|"},
    {"NegativeTextIntoUInt32", Text("-3"), kUInt32, "!StrToNumConvFailedUnsigned|-3"},
    {"TextTwoIntoBit", Text("2"), kBit, "!DataConversionError|2,string,bit"},
    {"TextOneIntoBit", Text("1"), kBit, "1"},
    {"EmptyTextIntoBit", Text(""), kBit, "!StrToNumConvFailed|"},
    {"InfinityTextIntoDouble", Text("INFINITY"), kDouble, "inf"},
    {"InfinityTextIntoReal", Text("INFINITY"), kReal, "inf"},
    {"InfTextIntoReal", Text("inf"), kReal, "inf"},
    {"HiveInfinityTextIntoReal", Text("-Infinity"), kReal, "-inf"},
    {"NaNTextIntoReal", Text("NaN"), kReal, "nan"},
    {"TextOverSingle", Text("1e39"), kReal, "!DataConversionError|1e39,string,double32"},
    {"InTextIntoDouble", Text("in"), kDouble, "!StrToNumConvFailed|in"},
    {"TextIntoChar", Text("abc"), kChar, "abc"},
    {"TextIntoBinary", Text("abc"), kBinary, "abc"},
    {"TextIntoDecimal", Text("-12.50"), kDecimal, "-12.50"},
    {"BadTextIntoDecimal", Text("12x"), kDecimal, "!StrToNumConvFailed|12x"},
    {"TextIntoDate", Text("2020-02-29"), kDate, "2020-2-29"},
    {"ShortTextIntoDate", Text("2020-1-1"), kDate, "!InvalidDateFormat|2020-1-1"},
    {"TextIntoTimestamp", Text("2020-01-01 00:00:01.234567"), kTimestamp, "2020-1-1 0:0:1.234567000"},
    {"TextIntoYearInterval", Text("3"), kIntervalYear, "3"},
    {"TextIntoDayInterval", Text("-12"), kIntervalDay, "-12"},
    {"BytesOfWrongWidth", Bytes("\x01\x02\x03"), kInt32, "!DataConversionError|0x010203,binary,int32"},
    {"ByteFFIntoUInt8", Bytes("\xFF"), kUInt8, "255"},
    {"ByteFFIntoInt8", Bytes("\xFF"), kInt8, "-1"},
    {"TwoBytesOneIntoBit", Bytes(std::string("\x01\x00", 2)), kBit, "1"},
    {"EightBytesTwoIntoBit", Bytes(std::string("\x02\0\0\0\0\0\0\0", 8)), kBit,
     "!DataConversionError|0x0200000000000000,binary,bit"},
    {"ThreeBytesIntoBit", Bytes(std::string("\0\0\0", 3)), kBit, "!DataConversionError|0x000000,binary,bit"},
    {"OneByteIntoInt16", Bytes("\x7F"), kInt16, "!DataConversionError|0x7F,binary,int16"},
    {"NoBytesIntoInt8", Bytes(""), kInt8, "!DataConversionError|0x,binary,int8"},
    {"FourBytesOneIntoInt32", Bytes(std::string("\x01\0\0\0", 4)), kInt32, "1"},
    {"BytesIntoChar", Bytes(std::string("\x00\xFF", 2)), kChar, std::string("\x00\xFF", 2)},
    {"NullIntoInt32", Null(SO_VK_INT32), kInt32, "NULL"},
    {"NullTextIntoDate", Null(SO_VK_STRING), kDate, "NULL"},
};

std::string ReadOnce(bool in_columnar, const ServerValue& in_value, const TargetType& in_target) {
    BlockFixture fixture;
    if (in_columnar) {
        fixture.SetColumns({Column(in_value.kind, {in_value})}, 1);
    } else {
        fixture.SetRows({{Cell(in_value)}});
    }
    Target target = MakeTarget(in_target.sqlType, in_target.isUnsigned);
    try {
        auto retriever =
            in_columnar
                ? CreateColumnarDataRetriever(&fixture.cursor, in_value.kind, target.type.get(), nullptr, 0)
                : CreateRowBasedDataRetriever(&fixture.cursor, in_value.kind, target.type.get(), nullptr, 0);
        EXPECT_FALSE(retriever->RetrieveData(*target.data, 1, 0, -1));
        return Render(*target.data);
    } catch (const Support::ErrorException& error) {
        return Render(error);
    }
}

// Intervals have retrievers in columnar form only.
TEST(SOValueConversions, EachCellReadsAlikeInBothBlockForms) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const bool interval = c.target.sqlType == SQL_INTERVAL_YEAR || c.target.sqlType == SQL_INTERVAL_DAY;
        EXPECT_EQ(ReadOnce(true, c.value, c.target), c.expected);
        EXPECT_EQ(ReadOnce(false, c.value, c.target), interval ? "!QuarnUnknownType" : c.expected);
    }
}

// A failed conversion reports and leaves the target as it was.
TEST(SOValueConversions, FailureLeavesTheTargetUnwritten) {
    BlockFixture fixture;
    fixture.SetColumns({Column(SO_VK_INT32, {Int(SO_VK_INT32, 1000)})}, 1);
    Target target = MakeTarget(SQL_TINYINT);
    *static_cast<int8_t*>(target.data->GetBuffer()) = 7;
    auto retriever = CreateColumnarDataRetriever(&fixture.cursor, SO_VK_INT32, target.type.get(), nullptr, 0);
    try {
        retriever->RetrieveData(*target.data, 1, 0, -1);
        FAIL() << "no report";
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(error.GetDiagState(), Support::DIAG_GENERAL_ERROR);
        EXPECT_EQ(error.GetSourceComponentId(), 100);
        EXPECT_EQ(error.GetRowNumber(), -1);
        EXPECT_EQ(error.GetColumnNumber(), -1);
    }
    EXPECT_EQ(*static_cast<int8_t*>(target.data->GetBuffer()), 7);
}

std::string TimestampFields(const Support::TDWTimestamp& in_value) {
    return std::to_string(in_value.Year) + "-" + std::to_string(in_value.Month) + "-" +
           std::to_string(in_value.Day) + " " + std::to_string(in_value.Hour) + ":" +
           std::to_string(in_value.Minute) + ":" + std::to_string(in_value.Second) + "." +
           std::to_string(in_value.Fraction);
}

// The server's timestamp form is read without the general parser; any text that path takes must give
// what the general parser gives, and every other text must be left to it.
TEST(SOValueConversions, PlainTimestampReadsAsTheGeneralParser) {
    struct PlainTimestampCase {
        const char* text;
        bool plain;
    };
    const PlainTimestampCase cases[] = {
        {"2020-01-01 00:00:01.234567", true},
        {"2020-01-01 00:00:01", true},
        {"2020-01-01 00:00:01.", true},
        {"9999-12-31 23:59:59.999999999", true},
        {"0000-00-00 00:00:00.5", true},
        {"2020-13-45 99:99:99", true},
        {"2020-01-01 00:00:01.1234567890", false},
        {"2020-01-01T00:00:01", false},
        {"-2020-01-01 00:00:01", false},
        {"+020-01-01 00:00:01", false},
        {"2020-01-01 00:00:0x", false},
        {"2020-01-01 00:00:01,5", false},
        {"2020-01-01 00:00:01.5x", false},
        {"2020-1-01 00:00:01", false},
        {"2020-01-01", false},
        {"2020-01-01 0:00:01", false},
        {"2020-01-01 00:00:01.-5", false},
        {"2020-01-01 00:00:01.+5", false},
    };
    for (const PlainTimestampCase& c : cases) {
        SCOPED_TRACE(c.text);
        const size_t length = std::char_traits<char>::length(c.text);
        Support::TDWTimestamp fast;
        EXPECT_EQ(SOReadPlainTimestamp(c.text, length, fast), c.plain);
        if (!c.plain) {
            // The retriever reads into the cell itself: a refused text must leave it as it was.
            EXPECT_EQ(TimestampFields(fast), TimestampFields(Support::TDWTimestamp()));
        } else {
            Support::TDWTimestamp general;
            general.Parse(c.text, length, true);
            EXPECT_EQ(TimestampFields(fast), TimestampFields(general));
        }
    }
    // Texts near the form: one character of a plain text replaced, or the text cut short.
    std::mt19937 random(19);
    const char alphabet[] = "0123456789-: .+x";
    for (int round = 0; round < 20000; ++round) {
        std::string text = "2021-07-15 13:45:30.123456789";
        text.resize(19 + random() % 11);
        text[random() % text.size()] = alphabet[random() % (sizeof alphabet - 1)];
        SCOPED_TRACE(text);
        Support::TDWTimestamp fast;
        if (SOReadPlainTimestamp(text.data(), text.size(), fast)) {
            Support::TDWTimestamp general;
            general.Parse(text.data(), text.size(), true);
            ASSERT_EQ(TimestampFields(fast), TimestampFields(general));
        }
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC::RetrievalTesting
