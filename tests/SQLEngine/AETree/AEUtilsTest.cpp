#include <gtest/gtest.h>

#include "SQLEngine/AETree/AEUtils.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
using namespace Testing;

QualifiedColumnName Name(const char16_t* catalog, const char16_t* schema, const char16_t* table,
                         const char16_t* column) {
    return QualifiedColumnName{orvex_wstring(catalog), orvex_wstring(schema), orvex_wstring(table),
                               orvex_wstring(column)};
}

TEST(AEUtils, QualifiedNamesForMessages) {
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedTableName(Name(u"c", u"", u"t", u""))), "c..t");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedTableName(Name(u"", u"s", u"t", u""))), "s.t");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedTableName(Name(u"", u"", u"t", u""))), "t");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedTableName(Name(u"c", u"s", u"", u""))), "c.s.");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedColumnName(Name(u"", u"", u"", u"x"))), "x");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedColumnName(Name(u"", u"", u"t", u"x"))), "t.x");
    ExpectInvalidArgument([] { AEUtils::GetQualifiedColumnName(Name(u"", u"", u"t", u"")); });
}

TEST(AEUtils, UnnamedExpressionsGetAPlaceholderName) {
    CountingValue unnamed(1);
    EXPECT_EQ(Utf8(AEUtils::GetColumnDisplayName(&unnamed)), "<expression>");
    unnamed.SetName(orvex_wstring(u"total"));
    EXPECT_EQ(Utf8(AEUtils::GetColumnDisplayName(&unnamed)), "total");
    ExpectInvalidArgument([] { AEUtils::GetColumnDisplayName(nullptr); });
}

TEST(AEUtils, ConversionTableFollowsTheOdbcBits) {
    struct Case {
        int16_t from;
        int16_t to;
        bool supported;
    };
    const Case cases[] = {
        {2, -7, false},  {4, -7, true},   {91, -3, true},  {91, -4, false},   {9, 93, true},
        {1, -11, true},  {1, 113, true},  {-11, 4, false}, {101, 113, false}, {110, 4, true},
        {-1, -2, false}, {-4, -10, true}, {-7, 91, false}, {93, 92, true},    {92, 91, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(AEUtils::IsConversionSupported(c.from, c.to), c.supported);
    }
    // Every character type converts to every type of the table.
    const int16_t all[] = {1,   2,   3,   4,   5,   6,   7,   8,   12,  -1,  -2,  -3,  -7,
                           -6,  -5,  9,   91,  10,  92,  11,  93,  -4,  101, 102, 103, 104,
                           105, 106, 107, 108, 109, 110, 111, 112, 113, -8,  -10, -9,  -11};
    for (int16_t to : all) {
        EXPECT_TRUE(AEUtils::IsConversionSupported(-9, to)) << to;
    }
    ExpectEngineError([] { AEUtils::IsConversionSupported(0, 4); }, "InvalidSqlDataType");
    ExpectEngineError([] { AEUtils::IsConversionSupported(99, 4); }, "InvalidSqlDataType");
    ExpectEngineError([] { AEUtils::IsConversionSupported(4, 99); }, "InvalidSqlDataType");
}

TEST(AEUtils, PrecedenceAndUnsignedRule) {
    EXPECT_EQ(AEUtils::GetHigherPrecedenceType(4, 93), 93);
    EXPECT_EQ(AEUtils::GetHigherPrecedenceType(1, 12), 12);
    EXPECT_EQ(AEUtils::GetHigherPrecedenceType(1, -2), 1);
    EXPECT_EQ(AEUtils::GetHigherPrecedenceType(2, 3), 2);
    EXPECT_TRUE(AEUtils::GetResultUnsignedFlag(8, false, false));
    EXPECT_FALSE(AEUtils::GetResultUnsignedFlag(4, true, false));
    EXPECT_TRUE(AEUtils::GetResultUnsignedFlag(4, true, true));
}

TEST(AEUtils, StripsOneEnclosingPairOfQuotes) {
    const orvex_wstring quote(u"'");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"'"), quote)), "");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"'abc"), quote)), "'abc");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"'abc'"), quote)), "abc");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"''"), quote)), "");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"abc"), quote)), "abc");
}

}  // namespace
}  // namespace Orvex::SQLEngine
