#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/ETree/Boolean/ETLikePredicate.h"
#include "tests/SQLEngine/ETree/Boolean/ComparisonFactoryFixture.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::ComparisonType;
using Testing::ScriptedCell;
using Testing::ScriptedTextCell;
using Testing::ScriptedValue;

// value LIKE pattern [ESCAPE escape] over UTF-8 cells; the escape is a CHAR cell of the engine's
// narrow encoding.
ETBoolean LikeOverUtf8(const ScriptedCell& value, const ScriptedCell& pattern, bool emptyIsNull = false,
                       const ScriptedCell* escape = nullptr) {
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(12, false, Support::ENC_UTF8);
    SharedPtr<ETValueExpr> escapeValue;
    if (escape != nullptr) {
        escapeValue = SharedPtr<ETValueExpr>(new ScriptedValue(*escape));
    }
    ETLikePredicate node(type.get(), emptyIsNull, SharedPtr<ETValueExpr>(new ScriptedValue(value)),
                         SharedPtr<ETValueExpr>(new ScriptedValue(pattern)), escapeValue);
    return node.Evaluate();
}

struct LikeMatchCase {
    const char* value;
    const char* pattern;
    ETBoolean expected;
};

TEST(ETLikePredicate, MatchesCharacterByCharacterWithoutFolding) {
    const LikeMatchCase cases[] = {
        {"abc", "a%", ET_TRUE},
        {"abc", "a_c", ET_TRUE},
        {"abc", "ab", ET_FALSE},
        // The value as stored: its trailing blanks are characters the pattern must match.
        {"ab   ", "ab", ET_FALSE},
        {"ab   ", "ab%", ET_TRUE},
        {"ab   ", "ab___", ET_TRUE},
        {"ab", "ab ", ET_FALSE},
        {"ab", "ab%%", ET_TRUE},
        {"", "", ET_TRUE},
        {"", "%", ET_TRUE},
        {"  ", "", ET_FALSE},
        {"ABC", "abc", ET_FALSE},
        // UTF-8: "_" takes the two bytes of U+00E9 as one character.
        {"caf\xc3\xa9", "caf_", ET_TRUE},
        {"caf\xc3\xa9", "caf__", ET_FALSE},
    };
    for (const LikeMatchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.value << "' LIKE '" << c.pattern << "'");
        EXPECT_EQ(LikeOverUtf8(ScriptedTextCell(c.value), ScriptedTextCell(c.pattern)), c.expected);
    }
}

TEST(ETLikePredicate, EscapeMakesTheNextWildcardLiteral) {
    const ScriptedCell bang = ScriptedTextCell("!");
    EXPECT_EQ(LikeOverUtf8(ScriptedTextCell("a%b"), ScriptedTextCell("a!%b"), false, &bang), ET_TRUE);
    EXPECT_EQ(LikeOverUtf8(ScriptedTextCell("axb"), ScriptedTextCell("a!%b"), false, &bang), ET_FALSE);
    EXPECT_EQ(LikeOverUtf8(ScriptedTextCell("a!b"), ScriptedTextCell("a!b"), false, &bang), ET_TRUE);
    // A character of two bytes is one character.
    const ScriptedCell eAcute = ScriptedTextCell("\xc3\xa9");
    EXPECT_EQ(LikeOverUtf8(ScriptedTextCell("a_"), ScriptedTextCell("a\xc3\xa9_"), false, &eAcute), ET_TRUE);

    const ScriptedCell null;
    EXPECT_EQ(LikeOverUtf8(ScriptedTextCell("a"), ScriptedTextCell("a"), false, &null), ET_UNKNOWN);
    for (const char* bad : {"!!", ""}) {
        SCOPED_TRACE(bad);
        const ScriptedCell escape = ScriptedTextCell(bad);
        try {
            LikeOverUtf8(ScriptedTextCell("a"), ScriptedTextCell("a"), false, &escape);
            ADD_FAILURE() << "escape accepted";
        } catch (const SESqlErrorException& e) {
            EXPECT_EQ(Testing::Utf8(e.GetMessageKeyOrText()), "InvalidEscapeChar");
            ASSERT_EQ(e.GetMessageParams().size(), 1u);
            EXPECT_EQ(Testing::Utf8(e.GetMessageParams()[0]), bad);
        }
    }
}

TEST(ETLikePredicate, NullIsUnknownUnlessEmptyCountsAsNull) {
    const ScriptedCell null;
    struct NullCase {
        const char* name;
        ScriptedCell value;
        ScriptedCell pattern;
        ETBoolean standard;
        ETBoolean emptyIsNull;
    };
    const NullCase cases[] = {
        {"NullValue", null, ScriptedTextCell("x"), ET_UNKNOWN, ET_UNKNOWN},
        {"NullPattern", ScriptedTextCell("x"), null, ET_UNKNOWN, ET_UNKNOWN},
        {"NullAndEmpty", null, ScriptedTextCell(""), ET_UNKNOWN, ET_TRUE},
        {"EmptyAndNull", ScriptedTextCell(""), null, ET_UNKNOWN, ET_TRUE},
        {"NullAndNull", null, null, ET_UNKNOWN, ET_TRUE},
        {"EmptyAndEmpty", ScriptedTextCell(""), ScriptedTextCell(""), ET_TRUE, ET_TRUE},
    };
    for (const NullCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LikeOverUtf8(c.value, c.pattern, false), c.standard);
        EXPECT_EQ(LikeOverUtf8(c.value, c.pattern, true), c.emptyIsNull);
    }
}

TEST(ETLikePredicate, WideValuesAndTheProtocolReachEveryOperand) {
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(-9, false, Support::ENC_UTF16_LE);
    auto* value = new ScriptedValue(ScriptedTextCell(u"\u00e9t\u00e9"));
    auto* pattern = new ScriptedValue(ScriptedTextCell(u"_t%"));
    auto* escape = new ScriptedValue(ScriptedTextCell("\\"));
    ETLikePredicate node(type.get(), false, SharedPtr<ETValueExpr>(value), SharedPtr<ETValueExpr>(pattern),
                         SharedPtr<ETValueExpr>(escape));
    EXPECT_EQ(node.Evaluate(), ET_TRUE);
    pattern->Set(ScriptedTextCell(u"\u00c9%"));
    EXPECT_EQ(node.Evaluate(), ET_FALSE);

    EXPECT_EQ(node.GetNumChildren(), 3u);
    EXPECT_EQ(node.GetChild(2), escape);
    Testing::ExpectInvalidArgument([&] { node.GetChild(3); });
    node.Open();
    EXPECT_TRUE(node.IsOpen());
    escape->Close();
    EXPECT_FALSE(node.IsOpen());
    node.Reset();
    EXPECT_EQ(escape->m_resets, 1);
    EXPECT_EQ(node.GetNodeType(), 9);
    EXPECT_EQ(Testing::Utf8(node.GetLogString()), "ETLikePredicate");
}

}  // namespace
}  // namespace Orvex::SQLEngine
