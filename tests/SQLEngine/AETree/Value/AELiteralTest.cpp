#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using namespace Testing;

struct LiteralCase {
    const char* name;
    int32_t kind;
    const char16_t* text;
    bool isUnsigned;
    int16_t sqlType;
    int32_t finalKind;
    int16_t scale;
    int16_t precision;  // -1: not checked
    uint64_t length;    // UINT64_MAX: not checked
};

constexpr uint64_t kAny = UINT64_MAX;

const LiteralCase kLiteralCases[] = {
    {"SignedTinyIntRange", 9, u"127", false, 5, 9, 0, -1, kAny},
    {"SignedPastTinyInt", 9, u"128", false, 4, 9, 0, -1, kAny},
    {"UnsignedTinyIntRange", 9, u"255", true, 5, 9, 0, -1, kAny},
    {"UnsignedPastTinyInt", 9, u"256", true, 4, 9, 0, -1, kAny},
    {"SignedPastSmallInt", 9, u"32768", false, -5, 9, 0, -1, kAny},
    {"UnsignedSmallIntRange", 9, u"65535", true, 4, 9, 0, -1, kAny},
    {"UnsignedPastSmallInt", 9, u"65536", true, -5, 9, 0, -1, kAny},
    {"Decimal", 5, u"123.45", false, 3, 5, 2, 5, kAny},
    {"ApproximateThatFits", 0, u"1.5E3", false, 3, 5, 0, -1, kAny},
    {"ThirtyNineDigits", 5, u"123456789012345678901234567890123456789", false, 8, 0, 0, -1, kAny},
    {"LargeExponent", 0, u"1E50", false, 8, 0, 0, -1, kAny},
    {"TinyExponent", 0, u"1E-50", false, 8, 0, 0, -1, kAny},
    {"NarrowString", 2, u"'abc'", false, 1, 2, 0, -1, 3},
    {"LoneQuote", 2, u"'", false, 1, 2, 0, -1, 0},
    {"QuoteInside", 2, u"'it's'", false, 1, 2, 0, -1, 4},
    {"TimestampMillis", 8, u"'2020-01-02 03:04:05.123'", false, 93, 8, 0, 3, 23},
    {"TimestampZeroFraction", 8, u"'2020-01-02 03:04:05.000'", false, 93, 8, 0, 0, 19},
    {"TimestampNoFraction", 8, u"'2020-01-02 03:04:05'", false, 93, 8, 0, 0, 19},
    {"TimeOneDigit", 7, u"'03:04:05.1'", false, 92, 7, 0, 1, 10},
    {"Date", 4, u"'2020-01-02'", false, 91, 4, 0, -1, kAny},
    {"Guid", 6, u"'6F9619FF-8B86-D011-B42D-00C04FC964FF'", false, -11, 6, 0, -1, kAny},
};

TEST(AELiteral, TypeFollowsKindAndText) {
    for (const LiteralCase& c : kLiteralCases) {
        SCOPED_TRACE(c.name);
        AELiteral literal(c.kind, orvex_wstring(c.text), false, c.isUnsigned);
        EXPECT_EQ(literal.GetSqlType(), c.sqlType);
        EXPECT_EQ(literal.GetMetadata()->GetSqlType(), c.sqlType);
        EXPECT_EQ(literal.GetLiteralType(), c.finalKind);
        EXPECT_EQ(literal.GetMetadata()->GetScale(), c.scale);
        if (c.precision >= 0) {
            EXPECT_EQ(literal.GetMetadata()->GetPrecision(), c.precision);
        }
        if (c.length != kAny) {
            EXPECT_EQ(literal.GetMetadata()->GetLength(), c.length);
        }
        EXPECT_EQ(literal.GetCollatingCoercibility(), 0);
    }
}

TEST(AELiteral, KeepsTheDecodedValue) {
    AELiteral literal(2, orvex_wstring(u"'it's'"), true, false);
    EXPECT_EQ(Utf8(literal.GetLiteralValue()), "it's");
    EXPECT_EQ(literal.GetSqlType(), -8);
    EXPECT_EQ(Utf8(literal.GetLogString()), "AELiteral: it's; Character String Literal");
}

TEST(AELiteral, RefusesBadInput) {
    ExpectInvalidArgument([] { AELiteral(2, orvex_wstring(u""), false, false); });
    ExpectInvalidArgument([] { AELiteral(10, orvex_wstring(u"1"), false, false); });
    EXPECT_ANY_THROW(AELiteral(4, orvex_wstring(u"'2020-13-45'"), false, false));
    EXPECT_ANY_THROW(AELiteral(9, orvex_wstring(u"12x"), false, false));
    // Digits that are not ASCII, and more digits than a BIGINT holds (within and past 32 of them).
    EXPECT_ANY_THROW(AELiteral(9, orvex_wstring(u"1\u0661"), false, false));
    EXPECT_ANY_THROW(AELiteral(9, orvex_wstring(u"18446744073709551616"), false, false));
    EXPECT_ANY_THROW(AELiteral(9, orvex_wstring(u"123456789012345678901234567890123"), false, false));
}

TEST(AELiteral, RetypingFollowsTheTarget) {
    AELiteral text(2, orvex_wstring(u"'1.50'"), false, false);
    text.UpdateSqlType(3);
    EXPECT_EQ(text.GetLiteralType(), 5);
    EXPECT_EQ(text.GetMetadata()->GetScale(), 2);

    AELiteral stamp(2, orvex_wstring(u"'2020-01-02 03:04:05'"), false, false);
    stamp.UpdateSqlType(93);
    EXPECT_EQ(stamp.GetLiteralType(), 8);
    EXPECT_EQ(stamp.GetMetadata()->GetPrecision(), 0);
    EXPECT_EQ(stamp.GetMetadata()->GetLength(), 19u);

    AELiteral number(9, orvex_wstring(u"7"), false, true);
    Support::SqlTypeMetadata* before = number.GetMetadata();
    number.UpdateSqlType(5);
    EXPECT_EQ(number.GetMetadata(), before);
}

TEST(AELiteral, EqualityByKindAndText) {
    auto equal = [](int32_t kind, const char16_t* left, const char16_t* right) {
        AELiteral a(kind, orvex_wstring(left), false, false);
        AELiteral b(kind, orvex_wstring(right), false, false);
        return a.IsEqualIgnoringChildren(&b);
    };
    EXPECT_TRUE(equal(0, u"1E50", u"1e50"));
    EXPECT_FALSE(equal(1, u"0A", u"0A"));
    EXPECT_TRUE(equal(2, u"'a'", u"'a'"));
    EXPECT_FALSE(equal(2, u"'a'", u"'A'"));
    AELiteral integer(9, orvex_wstring(u"1"), false, false);
    AELiteral decimal(5, orvex_wstring(u"1"), false, false);
    EXPECT_FALSE(integer.IsEqualIgnoringChildren(&decimal));
}

TEST(AELiteral, ColumnSizeByKind) {
    // An integer's precision, so that a buffer sized by it holds the digits.
    EXPECT_EQ(AELiteral(9, orvex_wstring(u"100"), false, false).GetColumnSize(), 5u);
    EXPECT_EQ(AELiteral(9, orvex_wstring(u"1000"), false, false).GetColumnSize(), 10u);
    EXPECT_EQ(AELiteral(9, orvex_wstring(u"100000"), false, false).GetColumnSize(), 19u);
    EXPECT_EQ(AELiteral(2, orvex_wstring(u"'abcd'"), false, false).GetColumnSize(), 4u);
    EXPECT_EQ(AELiteral(3, orvex_wstring(u"SQL_INTEGER"), false, false).GetColumnSize(), 11u);
}

TEST(AEIntervalLiteral, TypedFromKindAndPrecisions) {
    AEIntervalLiteral literal(16, orvex_wstring(u"1 02:03:04.5"), 2, 6);
    EXPECT_EQ(literal.GetMetadata()->GetSqlType(), 110);
    EXPECT_EQ(literal.GetMetadata()->GetLength(), 2u);
    EXPECT_EQ(literal.GetMetadata()->GetPrecision(), 6);
    EXPECT_EQ(Utf8(literal.GetLogString()), "AEIntervalLiteral: 1 02:03:04.5; Day-Second Interval");
    EXPECT_ANY_THROW(AEIntervalLiteral(16, orvex_wstring(u"1"), 10, 0));
    ExpectInvalidArgument([] { AEIntervalLiteral(9, orvex_wstring(u"1"), 2, 0); });
    ExpectInvalidArgument([] { AEIntervalLiteral(10, orvex_wstring(u""), 2, 0); });
    AEIntervalLiteral same(16, orvex_wstring(u"1 02:03:04.5"), 5, 0);
    EXPECT_TRUE(literal.IsEqualIgnoringChildren(&same));
}

TEST(AENull, TypedAsOneWideCharacterWhenAsked) {
    AENull null;
    Support::SqlTypeMetadata* type = null.GetMetadata();
    EXPECT_EQ(type->GetSqlType(), -8);
    EXPECT_EQ(type->GetLength(), 1u);
    EXPECT_EQ(type->GetOctetLength(),
              static_cast<uint64_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(type->GetEncoding())));
    EXPECT_EQ(null.GetColumnSize(), 0u);
    EXPECT_EQ(null.GetMetadata(), type);
}

TEST(AEDefault, AnswersTheTargetTypeItWasGiven) {
    AEDefault node;
    ExpectInvalidOperation([&] { node.GetMetadata(); }, "GetMetadata");
    AELiteral target(9, orvex_wstring(u"1"), false, false);
    node.SetMetadata(target.GetMetadata());
    AutoPtr<AEDefault> copy(node.Clone());
    EXPECT_EQ(copy->GetMetadata(), target.GetMetadata());
}

}  // namespace
}  // namespace Orvex::SQLEngine
