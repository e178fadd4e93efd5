#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETDefault.h"
#include "SQLEngine/ETree/Value/ETFixedLiteral.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETVariableLiteral.h"
#include "SQLEngine/ETree/Value/MakeNewLiteral.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;
using Support::orvex_wstring;
using Support::SharedPtr;

template <class T>
std::string BytesOf(T value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

SharedPtr<ETLiteral> Literal(const char16_t* text, int16_t sqlType, bool isUnsigned = false,
                             uint64_t length = 0, int16_t precision = 0) {
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, isUnsigned, 0);
    if (length != 0) {
        type->SetLengthOrIntervalPrecision(length);
    }
    if (precision != 0) {
        type->SetPrecision(precision);
    }
    return MakeNewLiteral(orvex_wstring(text), *type);
}

// The literal's value as a cell of its own type holds it.
std::string Retrieve(ETValueExpr& node, int16_t sqlType, bool isUnsigned = false, uint64_t length = 0) {
    ETDataRequest request = MakeRequest(sqlType, isUnsigned, length);
    EXPECT_FALSE(node.RetrieveData(request));
    EXPECT_FALSE(request.GetSqlData()->IsNull());
    return Bytes(*request.GetSqlData());
}

TEST(MakeNewLiteral, MakesTheLiteralOfEachType) {
    struct Case {
        const char* name;
        const char16_t* text;
        int16_t sqlType;
        bool isUnsigned;
        std::string expected;
    };
    const Case cases[] = {
        {"Integer", u"-2147483648", 4, false, BytesOf<int32_t>(INT32_MIN)},
        {"UnsignedInteger", u"4294967295", 4, true, BytesOf<uint32_t>(UINT32_MAX)},
        {"UnsignedSmallInt", u"65535", 5, true, BytesOf<uint16_t>(65535)},
        {"TinyInt", u"-128", -6, false, BytesOf<int8_t>(-128)},
        {"BigInt", u"-9223372036854775808", -5, false, BytesOf<int64_t>(INT64_MIN)},
        {"UnsignedBigInt", u"18446744073709551615", -5, true, BytesOf<uint64_t>(UINT64_MAX)},
        {"Double", u"2.5", 8, false, BytesOf<double>(2.5)},
        {"Float", u"-0.25", 6, false, BytesOf<double>(-0.25)},
        {"Real", u"1.5", 7, false, BytesOf<float>(1.5f)},
        {"Bit", u"1", -7, false, BytesOf<uint8_t>(1)},
        {"Binary", u"00FF7a", -3, false, std::string("\x00\xFF\x7A", 3)},
        {"EmptyBinary", u"", -4, false, std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedPtr<ETLiteral> literal = Literal(c.text, c.sqlType, c.isUnsigned);
        ASSERT_TRUE(literal);
        EXPECT_EQ(literal->GetNodeType(), 26);
        EXPECT_EQ(Retrieve(*literal, c.sqlType, c.isUnsigned), c.expected);
    }
}

// The value a cell of the literal's type receives, for types compared by value, not by bytes.
template <class T>
T RetrieveValue(ETValueExpr& node, int16_t sqlType) {
    ETDataRequest request = MakeRequest(sqlType);
    EXPECT_FALSE(node.RetrieveData(request));
    return *static_cast<T*>(request.GetSqlData()->GetBuffer());
}

TEST(MakeNewLiteral, ParsesDatesNumbersAndIntervals) {
    using namespace Support;
    EXPECT_TRUE(RetrieveValue<TDWDate>(*Literal(u"2024-02-29", 91), 91) ==
                TDWDate(orvex_wstring(u"2024-02-29"), true));
    EXPECT_TRUE(RetrieveValue<TDWExactNumericType>(*Literal(u"12.50", 3), 3) ==
                TDWExactNumericType(orvex_wstring(u"12.50"), true));
    EXPECT_TRUE(RetrieveValue<TDWDaySecondInterval>(*Literal(u"3 04:05:06.5", 110, false, 2, 1), 110) ==
                TDWDaySecondInterval(orvex_wstring(u"3 04:05:06.5"), 2, 1, true));
    EXPECT_TRUE(RetrieveValue<TDWSingleFieldInterval>(*Literal(u"12", 103, false, 2), 103) ==
                TDWSingleFieldInterval(orvex_wstring(u"12"), 2, true));
}

TEST(MakeNewLiteral, RefusesTextsAndTypesWithoutALiteral) {
    EXPECT_FALSE(ThrownKey([] { Literal(u"abc", 4); }).empty());
    EXPECT_FALSE(ThrownKey([] { Literal(u"-1", 5, true); }).empty());
    EXPECT_FALSE(ThrownKey([] { Literal(u"2023-02-30", 91); }).empty());
    EXPECT_FALSE(ThrownKey([] { Literal(u"123", 103, false, 2); }).empty());
    EXPECT_FALSE(ThrownKey([] { Literal(u"0F0", -3); }).empty());
    EXPECT_FALSE(ThrownKey([] { Literal(u"0G", -3); }).empty());
    // A data source's own type code, which no literal class serves.
    Support::AutoPtr<Support::SqlTypeMetadata> own =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(4, false, 0);
    own->SetSqlType(-10000);
    EXPECT_EQ(ThrownKey([&] { MakeNewLiteral(orvex_wstring(u"1"), *own); }), "InvalidSqlDataType");
}

// A character literal is one node for every width and encoding, read whole or in pieces.
TEST(ETVariableLiteral, DeliversTextWholeOrInPieces) {
    SharedPtr<ETLiteral> literal = Literal(u"abcdefghij", 12, false, 10);
    EXPECT_EQ(Utf8(literal->GetLogString()), "ETVariableLiteral");
    ETDataRequest narrow = MakeRequest(12, false, 10);
    EXPECT_EQ(ReadInPieces(*literal, narrow, 4), "abcdefghij");
    ResetCell(narrow);
    narrow.SetOffset(0);
    narrow.SetMaxSize(4);
    EXPECT_TRUE(literal->RetrieveData(narrow));
    narrow.SetMaxSize(-1);
    EXPECT_FALSE(literal->RetrieveData(narrow));

    ETDataRequest wide = MakeRequest(-9, false, 10);
    EXPECT_EQ(ReadInPieces(*literal, wide, 6),
              orvex_wstring(u"abcdefghij").GetAsEncodedString(wide.GetMetadata()->GetEncoding()));

    // Pieces of a text of several-byte characters end on whole characters and join up again.
    SharedPtr<ETLiteral> accented = Literal(u"h\u00e9t\u00e9ro\u00ef\u0304de", 12, false, 10);
    const std::string encoded = orvex_wstring(u"h\u00e9t\u00e9ro\u00ef\u0304de")
                                    .GetAsEncodedString(narrow.GetMetadata()->GetEncoding());
    for (int64_t pieceSize : {-1, 3, 5}) {
        SCOPED_TRACE(pieceSize);
        EXPECT_EQ(ReadInPieces(*accented, narrow, pieceSize < 0 ? 1000 : pieceSize), encoded);
    }

    SharedPtr<ETLiteral> empty = Literal(u"", 12);
    ETDataRequest cell = MakeRequest(12, false, 1);
    EXPECT_FALSE(empty->RetrieveData(cell));
    EXPECT_FALSE(cell.GetSqlData()->IsNull());
    EXPECT_EQ(cell.GetSqlData()->GetLength(), 0u);
}

TEST(ETLiteral, IsAnAlwaysOpenLeaf) {
    ETFixedLiteral<int32_t> literal(orvex_wstring(u"7"));
    EXPECT_TRUE(literal.IsOpen());
    literal.Close();
    EXPECT_TRUE(literal.IsOpen());
    EXPECT_EQ(literal.GetNumChildren(), 0u);
    ExpectInvalidArgument([&] { literal.GetChild(0); });
    ExpectInvalidOperation([&] { literal.GetAsParameter(); }, "GetAsParameter");
    // A cell of another size is never written past.
    ETDataRequest small = MakeRequest(5);
    EXPECT_EQ(ThrownKey([&] { literal.RetrieveData(small); }), "LogicError");
}

TEST(ETValueLeaves, NullDefaultAndCountStar) {
    ETDataRequest request = MakeRequest(4);
    const int32_t marker = 42;
    std::memcpy(request.GetSqlData()->GetBuffer(), &marker, sizeof(marker));

    ETNull null;
    EXPECT_FALSE(null.RetrieveData(request));
    EXPECT_TRUE(request.GetSqlData()->IsNull());
    EXPECT_EQ(Bytes(*request.GetSqlData()), BytesOf(marker));
    ExpectInvalidOperation([&] { null.GetChild(0); }, "GetChild");

    ResetCell(request);
    ETDefault keyword;
    EXPECT_FALSE(keyword.RetrieveData(request));
    EXPECT_TRUE(request.IsDefault());
    EXPECT_FALSE(request.GetSqlData()->IsNull());

    ETCountStarAggrFn count;
    ETDataRequest total = MakeRequest(-5);
    count.Reset();
    count.RetrieveData(total);
    EXPECT_EQ(Bytes(*total.GetSqlData()), BytesOf<int64_t>(0));
    for (int i = 0; i < 3; ++i) {
        count.Update();
    }
    count.RetrieveData(total);
    EXPECT_EQ(Bytes(*total.GetSqlData()), BytesOf<int64_t>(3));
    count.Reset();
    count.RetrieveData(total);
    EXPECT_EQ(Bytes(*total.GetSqlData()), BytesOf<int64_t>(0));
}

TEST(ETColumnRef, ReadsTheRowItsSourceStandsOnAndNamesTheColumn) {
    TextRows rows({u"a", u"b", u"c", u"d"},
                  {{TextCell("x"), TextCell("y"), NullCell(), TextCell("0123456789")}});
    ETColumnRef unnamed(&rows, 3);
    rows.Record(3).m_isUnnamed = true;
    EXPECT_EQ(Utf8(unnamed.GetLogString()), "ETColumnRef: TextRows - column #3");
    rows.Record(1).m_tableName = u"t";
    EXPECT_EQ(Utf8(ETColumnRef(&rows, 1).GetLogString()), "ETColumnRef: t.b");
    rows.Record(1).m_catalogName = u"c";
    EXPECT_EQ(Utf8(ETColumnRef(&rows, 1).GetLogString()), "ETColumnRef: c.t.b");

    rows.Open(0);
    ETMoveRequest next;
    ASSERT_TRUE(rows.Move(next));
    ETDataRequest cell = MakeRequest(12, false, 100);
    EXPECT_EQ(ReadInPieces(unnamed, cell, 3), "0123456789");
    ETColumnRef nullable(&rows, 2);
    ResetCell(cell);
    EXPECT_FALSE(nullable.RetrieveData(cell));
    EXPECT_TRUE(cell.GetSqlData()->IsNull());
    EXPECT_EQ(unnamed.GetAsColumnRef(), &unnamed);
    ExpectInvalidArgument([] { ETColumnRef(nullptr, 0); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
