#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/ETree/ETCharComparisonFunctorT.h"
#include "SQLEngine/ETree/ETCharComparisonT.h"
#include "tests/SQLEngine/ETree/Boolean/ComparisonFactoryFixture.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::ComparisonType;
using Testing::ScriptedCell;
using Testing::ScriptedTextCell;

class ETCharComparison : public Testing::ComparisonFactoryFixture {};

struct CharRuleCase {
    const char* name;
    ScriptedCell left;
    ScriptedCell right;
    const char* standard;     // EQ NE GT GE LT LE, NULL as unknown
    const char* nullIsEmpty;  // the same with NULL counted as empty
};

TEST_F(ETCharComparison, NullRuleFollowsTheNullAsEmptyFlag) {
    const ScriptedCell null;
    const CharRuleCase cases[] = {
        {"TrailingSpacesAndTabsIgnored", ScriptedTextCell("abc"), ScriptedTextCell("abc  \t"), "TFFTFT",
         "TFFTFT"},
        {"LeadingBlanksKept", ScriptedTextCell(" abc"), ScriptedTextCell("abc"), "FTFFTT", "FTFFTT"},
        {"InnerBlanksKept", ScriptedTextCell("a c"), ScriptedTextCell("ac"), "FTFFTT", "FTFFTT"},
        {"EmptyAndBlanks", ScriptedTextCell(""), ScriptedTextCell("   "), "TFFTFT", "TFFTFT"},
        {"NullAndNull", null, null, "UUUUUU", "TFFTFT"},
        {"NullAndEmpty", null, ScriptedTextCell(""), "UUUUUU", "TFFTFT"},
        {"NullAndBlanks", null, ScriptedTextCell(" \t "), "UUUUUU", "TFFTFT"},
        {"NullAndValue", null, ScriptedTextCell("x"), "UUUUUU", "FFFFFF"},
        {"ValueAndNull", ScriptedTextCell("x"), null, "UUUUUU", "FFFFFF"},
        {"EmptyBelowValue", ScriptedTextCell(""), ScriptedTextCell("x"), "FTFFTT", "FTFFTT"},
        {"Ordered", ScriptedTextCell("abd"), ScriptedTextCell("abc"), "FTTTFF", "FTTTFF"},
    };
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(12, false, Support::ENC_UTF8);
    for (const CharRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Answers(type.get(), c.left, c.right, false), c.standard);
        EXPECT_EQ(Answers(type.get(), c.left, c.right, true), c.nullIsEmpty);
    }
    // The rule decides by itself: the right value is read even after a NULL left one.
    Make(0, type.get(), null, ScriptedTextCell("x"))->Evaluate();
    EXPECT_EQ(m_right->m_retrievals, 1);

    AutoPtr<ETComparison> standard = Make(4, type.get(), null, null, false);
    AutoPtr<ETComparison> nullIsEmpty = Make(4, type.get(), null, null, true);
    const ETComparison& standardNode = *standard;
    const ETComparison& nullIsEmptyNode = *nullIsEmpty;
    EXPECT_EQ(typeid(standardNode), typeid(ETCharComparisonT<ETLTCharFunctorT<0>>));
    EXPECT_EQ(typeid(nullIsEmptyNode), typeid(ETCharComparisonT<ETLTCharFunctorT<1>>));
}

// U+2020 is the bytes 20 20 in UTF-16LE: trimming must count whole code units, never single bytes.
TEST_F(ETCharComparison, WideValuesTrimWholeCodeUnits) {
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(-9, false, Support::ENC_UTF16_LE);
    EXPECT_EQ(Answers(type.get(), ScriptedTextCell(u"a\u2020"), ScriptedTextCell(u"a")), "FTTTFF");
    EXPECT_EQ(Answers(type.get(), ScriptedTextCell(u"a \t"), ScriptedTextCell(u"a")), "TFFTFT");
    EXPECT_EQ(Answers(type.get(), ScriptedTextCell(u" a"), ScriptedTextCell(u"a")), "FTFFTT");
}

// The binary collator orders by code point in either encoding: 'f' < U+00E9 < U+0100, though the
// UTF-16LE bytes of U+0100 (00 01) would sort below those of U+00E9 (E9 00) taken byte by byte.
TEST_F(ETCharComparison, BinaryCollationOrdersNarrowAndWideAlike) {
    AutoPtr<Support::SqlTypeMetadata> narrow = ComparisonType(12, false, Support::ENC_UTF8);
    AutoPtr<Support::SqlTypeMetadata> wide = ComparisonType(-9, false, Support::ENC_UTF16_LE);
    const std::u16string ordered[] = {u"f", u"\u00e9", u"\u0100"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Support::orvex_wstring lower(ordered[i].c_str());
        const Support::orvex_wstring higher(ordered[i + 1].c_str());
        EXPECT_EQ(Answers(narrow.get(), ScriptedTextCell(Testing::Utf8(lower)),
                          ScriptedTextCell(Testing::Utf8(higher))),
                  "FTFFTT");
        EXPECT_EQ(Answers(wide.get(), ScriptedTextCell(ordered[i]), ScriptedTextCell(ordered[i + 1])),
                  "FTFFTT");
    }
}

TEST_F(ETCharComparison, LocaleCollationComesFromTheColumnsCollation) {
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(12, false, Support::ENC_UTF8);
    // Binary: 'B' (42) sorts before 'a' (61); an English collation puts 'a' first.
    EXPECT_EQ(Answers(type.get(), ScriptedTextCell("a"), ScriptedTextCell("B")), "FTTTFF");
    m_collation.m_collationKind = 1;
    EXPECT_EQ(Answers(type.get(), ScriptedTextCell("a"), ScriptedTextCell("B")), "FTFFTT");
}

TEST_F(ETCharComparison, NodeRefusesANullCollator) {
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(12, false, Support::ENC_UTF8);
    SharedPtr<ETValueExpr> value(new Testing::ScriptedValue(ScriptedTextCell("a")));
    Testing::ExpectInvalidArgument([&] {
        SQLEngine::ETComparisonFactory::MakeNewCharComparison(0, type.get(), value, value, nullptr, false);
    });
    AutoPtr<ETComparison> node = SQLEngine::ETComparisonFactory::MakeNewCharComparison(
        5, type.get(), value, value, SharedPtr<ICollator>(new DSIExtCollator(Support::ENC_UTF8)), true);
    EXPECT_EQ(node->Evaluate(), ET_TRUE);
    EXPECT_EQ(Testing::Utf8(node->GetLogString()), "ETComparison: LE");
}

}  // namespace
}  // namespace Orvex::SQLEngine
