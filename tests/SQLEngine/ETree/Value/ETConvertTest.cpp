#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETConvertFactory.h"
#include "SQLEngine/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETConvert.h"
#include "SQLEngine/ETree/Value/ETFixedLiteral.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETVariableLiteral.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;
using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SharedPtr;

class ConversionWarnings : public Support::IWarningListener {
public:
    void PostWarning(Support::DiagState, int32_t, const orvex_wstring& key, int64_t, int32_t) override {
        m_keys.push_back(Utf8(key));
    }
    std::vector<std::string> m_keys;
};

// A literal that counts how often it is read.
template <class Literal>
class Counted : public Literal {
public:
    using Literal::Literal;
    bool RetrieveData(ETDataRequest& request) override {
        ++m_reads;
        return Literal::RetrieveData(request);
    }
    int m_reads = 0;
};
using CountedLiteral = Counted<ETVariableLiteral>;

struct ConvertFixture {
    ConvertFixture(const char16_t* text, int16_t operandType, uint64_t operandLength)
        : operandRequest(MakeRequest(operandType, false, operandLength)),
          literal(new CountedLiteral(orvex_wstring(text))) {}

    SharedPtr<ETValueExpr> Convert() {
        return ETConvertFactory::MakeNewConvert(*operandRequest.GetMetadata(),
                                                SharedPtr<ETValueExpr>(literal), &warnings);
    }

    ETDataRequest operandRequest;
    CountedLiteral* literal;
    ConversionWarnings warnings;
};

// A converted literal is read once, whole, and every piece after comes from that copy: a reader that
// asks in pieces gets the value once and an end.
TEST(ETConvert, ConvertedLiteralReassemblesFromPieces) {
    ConvertFixture fixture(u"abcdefghijklmnopqrstuvwxyz", 12, 26);
    SharedPtr<ETValueExpr> convert = fixture.Convert();
    ETDataRequest target = MakeRequest(-1, false, 100);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(ReadInPieces(*convert, target, 4), "abcdefghijklmnopqrstuvwxyz");
    }
    EXPECT_EQ(fixture.literal->m_reads, 1);
    EXPECT_TRUE(fixture.warnings.m_keys.empty());
}

// CAST(2.5 AS INTEGER) and CAST(-2.5 AS INTEGER) keep the whole part, from one read and without a
// word; a cut literal (1.5 into BIT) warns on every row, from one read.
TEST(ETConvert, ConvertedLiteralIsReadOnceAndWarnsOnEveryRow) {
    ConversionWarnings warnings;
    for (const auto& [text, rounded] : {std::pair{u"2.5", 2}, std::pair{u"-2.5", -2}}) {
        auto* literal = new Counted<ETFixedLiteral<Support::TDWExactNumericType>>(orvex_wstring(text));
        ETDataRequest decimal = MakeRequest(3);
        SharedPtr<ETValueExpr> convert = ETConvertFactory::MakeNewConvert(
            *decimal.GetMetadata(), SharedPtr<ETValueExpr>(literal), &warnings);
        ETDataRequest integer = MakeRequest(4);
        for (int row = 0; row < 3; ++row) {
            ResetCell(integer);
            EXPECT_FALSE(convert->RetrieveData(integer));
            int32_t value = 0;
            std::memcpy(&value, integer.GetSqlData()->GetBuffer(), sizeof(value));
            EXPECT_EQ(value, rounded);
        }
        EXPECT_EQ(literal->m_reads, 1);
    }
    EXPECT_TRUE(warnings.m_keys.empty());

    auto* literal = new Counted<ETFixedLiteral<double>>(orvex_wstring(u"1.5"));
    ETDataRequest approximate = MakeRequest(8);
    SharedPtr<ETValueExpr> convert = ETConvertFactory::MakeNewConvert(
        *approximate.GetMetadata(), SharedPtr<ETValueExpr>(literal), &warnings);
    ETDataRequest bit = MakeRequest(-7);
    for (int row = 0; row < 3; ++row) {
        ResetCell(bit);
        EXPECT_FALSE(convert->RetrieveData(bit));
        EXPECT_EQ(*static_cast<const uint8_t*>(bit.GetSqlData()->GetBuffer()), 1);
    }
    EXPECT_EQ(literal->m_reads, 1);
    ASSERT_EQ(warnings.m_keys.size(), 3u);
    EXPECT_EQ(warnings.m_keys[0], warnings.m_keys[2]);
}

// Stands for the negation of a constant, which is as constant as the constant.
class Negation : public ETUnaryValueExpr {
public:
    using ETUnaryValueExpr::ETUnaryValueExpr;
    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 28; }
    orvex_wstring GetLogString() const override { return orvex_wstring(u"Negation"); }
    bool RetrieveData(ETDataRequest& request) override {
        ++m_reads;
        return GetOperand()->RetrieveData(request);
    }
    int m_reads = 0;
};

TEST(ETConvert, NegatedLiteralIsConvertedOnceAndUnknownPairsFailAtTheFirstRead) {
    ETDataRequest text = MakeRequest(12, false, 10);
    auto* negation = new Negation(SharedPtr<ETValueExpr>(new ETVariableLiteral(orvex_wstring(u"-5"))));
    ConversionWarnings warnings;
    SharedPtr<ETValueExpr> convert =
        ETConvertFactory::MakeNewConvert(*text.GetMetadata(), SharedPtr<ETValueExpr>(negation), &warnings);
    ETDataRequest integer = MakeRequest(4);
    for (int row = 0; row < 2; ++row) {
        ResetCell(integer);
        convert->RetrieveData(integer);
        int32_t value = 0;
        std::memcpy(&value, integer.GetSqlData()->GetBuffer(), sizeof(value));
        EXPECT_EQ(value, -5);
    }
    EXPECT_EQ(negation->m_reads, 1);

    ETDataRequest date = MakeRequest(91);
    SharedPtr<ETValueExpr> impossible = ETConvertFactory::MakeNewConvert(
        *date.GetMetadata(),
        SharedPtr<ETValueExpr>(new ETFixedLiteral<Support::TDWDate>(orvex_wstring(u"2020-01-01"))),
        &warnings);
    ETDataRequest guid = MakeRequest(-11);
    EXPECT_EQ(ThrownKey([&] { impossible->RetrieveData(guid); }), "DataConvAlgorithmNotSupported");
}

TEST(ETConvert, ConvertsColumnsOnEveryRowAndNullWithoutWarning) {
    TextRows rows({u"n"}, {{TextCell("12")}, {TextCell("-3")}, {NullCell()}});
    ETDataRequest columnType = MakeRequest(12, false, 100);
    ConversionWarnings warnings;
    SharedPtr<ETValueExpr> convert = ETConvertFactory::MakeNewConvert(
        *columnType.GetMetadata(), SharedPtr<ETValueExpr>(new ETColumnRef(&rows, 0)), &warnings);
    EXPECT_EQ(convert->GetNodeType(), 19);
    rows.Open(0);
    convert->Open();
    ETDataRequest integer = MakeRequest(4);
    std::vector<std::string> seen;
    ETMoveRequest next;
    while (rows.Move(next)) {
        ResetCell(integer);
        convert->RetrieveData(integer);
        int32_t value = 0;
        std::memcpy(&value, integer.GetSqlData()->GetBuffer(), sizeof(value));
        seen.push_back(integer.GetSqlData()->IsNull() ? "NULL" : std::to_string(value));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"12", "-3", "NULL"}));
    EXPECT_EQ(rows.m_reads, 3);
    EXPECT_TRUE(warnings.m_keys.empty());
    ExpectInvalidArgument([&] {
        ETConvertFactory::MakeNewConvert(*columnType.GetMetadata(), SharedPtr<ETValueExpr>(new ETNull()),
                                         nullptr);
    });
}

// Pieces of a converted column pass their offset and size on to the column.
TEST(ETRelationalConvert, ConvertsChosenColumnsPieceByPiece) {
    const std::string longText = "0123456789abcdefghij";
    ETDataRequest columnType = MakeRequest(12, false, 100);
    ConversionWarnings warnings;
    auto* rows = new TextRows({u"a", u"b"}, {{TextCell(longText), TextCell("42")}});
    AutoPtr<ETRelationalExpr> convert = ETConvertFactory::MakeNewRelationalConvert(
        std::vector<Support::SqlTypeMetadata*>{nullptr, columnType.GetMetadata()},
        AutoPtr<ETRelationalExpr>(rows), &warnings);
    EXPECT_EQ(convert->GetColumnCount(), 2u);
    convert->Open(0);
    ETMoveRequest next;
    ASSERT_TRUE(convert->Move(next));

    ETDataRequest text = MakeRequest(-1, false, 100);
    EXPECT_EQ(ReadInPieces([&](ETDataRequest& r) { return convert->RetrieveData(0, r); }, text, 6), longText);
    const int readsBefore = rows->m_reads;
    ETDataRequest integer = MakeRequest(4);
    ResetCell(integer);
    EXPECT_FALSE(convert->RetrieveData(1, integer));
    int32_t value = 0;
    std::memcpy(&value, integer.GetSqlData()->GetBuffer(), sizeof(value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(rows->m_reads, readsBefore + 1);
    ExpectInvalidArgument([&] { convert->RetrieveData(2, integer); });

    AutoPtr<ETRelationalExpr> single = ETConvertFactory::MakeNewRelationalConvert(
        columnType.GetMetadata(), AutoPtr<ETRelationalExpr>(new TextRows({u"a"}, {})), &warnings);
    EXPECT_EQ(single->GetColumnCount(), 1u);
    EXPECT_EQ(single->GetNodeType(), 43);
}

}  // namespace
}  // namespace Orvex::SQLEngine
