// The parse-tree builder and the parse entry: ownership of the nodes, interval precisions, parameter
// numbers and what a failed parse leaves behind.
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Testing::LimitProperties;
using Testing::ParseToText;
using Testing::Utf8;

class PSParseTreeBuilderTest : public ::testing::Test {
protected:
    AutoPtr<PSRootParseNode> Parse(const char16_t* sql) {
        m_checker = std::make_unique<PSLimitChecker>(m_properties.Lookup(), true, false);
        PSParseTreeBuilder builder(m_checker.get(), orvex_wstring(sql));
        return builder.Parse();
    }

    // The node at the path of child indexes below the root.
    static PSParseNode* At(const AutoPtr<PSRootParseNode>& tree, std::initializer_list<uint64_t> path) {
        PSParseNode* node = tree->GetRoot();
        for (uint64_t index : path) {
            node = node->GetChild(index);
        }
        return node;
    }

    static uint16_t Number(const PSParseNode* node) {
        return static_cast<const PSParameterParseNode*>(node)->GetParameterNumber();
    }

    LimitProperties m_properties;
    AutoPtr<PSLimitChecker> m_checker;
};

TEST_F(PSParseTreeBuilderTest, RefusesAMissingLimitChecker) {
    Testing::ExpectInvalidArgument([] { PSParseTreeBuilder builder(nullptr, orvex_wstring(u"SELECT 1")); });
}

TEST_F(PSParseTreeBuilderTest, StatementLengthIsCheckedUnlessDisabled) {
    m_properties.SetUInt32(82, 10);
    EXPECT_EQ(ParseToText("SELECT 1 +1", m_properties), "MaxStatementLenExceeded | 10");
    EXPECT_EQ(
        ParseToText("SELECT 1 +1", m_properties, true),
        "SELECT_STATEMENT(-, -, SELECT_LIST(DERIVED_COLUMN(BINARY_PLUS_SIGN(lit:1, lit:1), -)), -, -, -, -)");
}

TEST_F(PSParseTreeBuilderTest, IntervalLiteralPrecisionsAndText) {
    struct Case {
        const char16_t* sql;
        const char* text;
        PSLiteralType type;
        int32_t leading;
        int32_t fractional;
    };
    const Case cases[] = {
        {u"SELECT INTERVAL '1' DAY", "1", PS_LT_INTERVAL_DAY, 9, 9},
        {u"SELECT INTERVAL -'5' DAY(3)", "-5", PS_LT_INTERVAL_DAY, 3, 9},
        {u"SELECT INTERVAL '5' SECOND(2, 0)", "5", PS_LT_INTERVAL_SECOND, 2, 0},
        {u"SELECT INTERVAL '1:2' MINUTE(1) TO SECOND(6)", "1:2", PS_LT_INTERVAL_MINUTE_TO_SECOND, 1, 6},
        {u"SELECT INTERVAL + '-1' DAY", "+-1", PS_LT_INTERVAL_DAY, 9, 9},
        {u"SELECT INTERVAL '1-2' YEAR TO MONTH", "1-2", PS_LT_INTERVAL_YEAR_TO_MONTH, 9, 9},
        {u"SELECT INTERVAL '' DAY", "", PS_LT_INTERVAL_DAY, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(orvex_wstring(c.sql)));
        AutoPtr<PSRootParseNode> tree = Parse(c.sql);
        PSParseNode* literal = At(tree, {2, 0, 0});
        ASSERT_EQ(literal->GetDataType(), PS_DT_INTERVAL_LITERAL);
        EXPECT_EQ(Utf8(literal->GetStringValue()), c.text);
        EXPECT_EQ(literal->GetLiteralType(), c.type);
        const auto* interval = static_cast<const PSIntervalLiteralParseNode*>(literal);
        EXPECT_EQ(interval->GetLeadingPrecision(), c.leading);
        EXPECT_EQ(interval->GetFractionalPrecision(), c.fractional);
    }
}

TEST_F(PSParseTreeBuilderTest, IntervalDataTypeKindAndText) {
    AutoPtr<PSRootParseNode> tree = Parse(
        u"CREATE TABLE t (a INTERVAL YEAR(4) TO MONTH, b INTERVAL SECOND, c INTERVAL DAY(2) TO SECOND(6))");
    const char* texts[] = {"INTERVAL YEAR(4) TO MONTH", "INTERVAL SECOND(9)", "INTERVAL DAY(2) TO SECOND(6)"};
    const int32_t sqlTypes[] = {107, 106, 110};
    for (uint64_t i = 0; i < 3; ++i) {
        PSParseNode* dataType = At(tree, {1, i, 1});
        ASSERT_EQ(dataType->GetNonTerminalType(), PS_NT_DATA_TYPE);
        ASSERT_EQ(dataType->GetChildCount(), 2u);
        EXPECT_EQ(dataType->GetChild(1)->GetDataType(), PS_DT_NULL);
        const auto* interval = static_cast<const PSIntervalDataTypeParseNode*>(dataType->GetChild(0));
        EXPECT_EQ(Utf8(interval->GetStringValue()), texts[i]);
        EXPECT_EQ(interval->GetSqlType(), sqlTypes[i]);
    }
}

TEST_F(PSParseTreeBuilderTest, ParametersAreNumberedPerStatement) {
    for (int round = 0; round < 2; ++round) {
        AutoPtr<PSRootParseNode> tree = Parse(u"{? = call p(?, , ?)}");
        EXPECT_EQ(Number(At(tree, {0})), 1);
        EXPECT_EQ(Number(At(tree, {1, 1, 0})), 2);
        EXPECT_EQ(Number(At(tree, {1, 1, 1})), 65535);
        EXPECT_EQ(Utf8(At(tree, {1, 1, 1})->GetStringValue()), "?");
        EXPECT_EQ(Number(At(tree, {1, 1, 2})), 3);
    }
}

// 65535 is the number of an omitted call argument: a statement must not get that far, or its markers
// would share numbers.
TEST_F(PSParseTreeBuilderTest, RefusesMoreParametersThanNumbers) {
    std::string sql = "SELECT ?";
    for (int i = 1; i < 65534; ++i) {
        sql += ",?";
    }
    EXPECT_EQ(ParseToText(sql).substr(0, 16), "SELECT_STATEMENT");
    const std::string marked = ParseToText(sql + ",?");
    EXPECT_EQ(marked.substr(0, 52), "ParsingFailure | too many parameters | SELECT ?,?,?,");
    EXPECT_EQ(marked.substr(marked.size() - 13), ",?<<< ??? >>>");
}

TEST_F(PSParseTreeBuilderTest, TakeParseTreeWithoutRootGivesNothing) {
    PSLimitChecker checker(m_properties.Lookup(), true, false);
    PSParseTreeBuilder builder(&checker, orvex_wstring(u"SELECT 1"));
    EXPECT_EQ(builder.TakeParseTree(), nullptr);
    builder.DeleteNode(nullptr);
}

// Under the address sanitizer these also prove that nothing of a failed parse is leaked and that the
// nodes the LIMIT folding replaces are destroyed exactly once.
TEST_F(PSParseTreeBuilderTest, FailuresLeaveNothingBehind) {
    m_properties.Set(72, 2);
    EXPECT_EQ(ParseToText("SELECT a, b FROM t WHERE a IN (SELECT c FROM u)", m_properties),
              "MaxColumnsInSelectExceeded | 2");
    EXPECT_EQ(ParseToText("SELECT TOP 1 a FROM t LIMIT 2"), "TopAndLimit");
    EXPECT_EQ(ParseToText("SELECT a FROM t ORDER BY a LIMIT 2").substr(0, 26), "TOP_LEVEL_SELECT_STATEMENT");
}

// A lone surrogate has no UTF-8 form: the statement is refused rather than read with U+FFFD in its place.
// A whole pair is one character like any other.
TEST_F(PSParseTreeBuilderTest, LoneSurrogatesAreRefused) {
    struct SurrogateCase {
        const char16_t* sql;
        const char* error;
    };
    const SurrogateCase cases[] = {
        {u"SELECT '\xD800' FROM t",
         "ParsingFailure | unpaired UTF-16 surrogate U+D800 | SELECT '<<< ??? >>>"},
        {u"SELECT '\xDC00\xD83D' FROM t",
         "ParsingFailure | unpaired UTF-16 surrogate U+DC00 | SELECT '<<< ??? >>>"},
        {u"SELECT '\xD83D\xDE00', '\xDFFF' FROM t",
         "ParsingFailure | unpaired UTF-16 surrogate U+DFFF | SELECT '\xF0\x9F\x98\x80', '<<< ??? >>>"},
        {u"SELECT '\u00e9' AS \xDBFF",
         "ParsingFailure | unpaired UTF-16 surrogate U+DBFF | SELECT '\xC3\xA9' AS <<< ??? >>>"},
    };
    for (const SurrogateCase& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            Parse(c.sql);
            ADD_FAILURE() << "parsed";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(Testing::ErrorText(e), c.error);
        }
    }
    EXPECT_NO_THROW(Parse(u"SELECT '\xD83D\xDE00' FROM t"));
}

}  // namespace
}  // namespace Orvex::SQLEngine
