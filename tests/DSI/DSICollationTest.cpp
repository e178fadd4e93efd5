#include "DSI/DSICollation.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace Orvex::DSI {
namespace {

std::string DescribeCollationLocale(const DSICollation& collation) {
    return collation.GetLanguage() + "/" + collation.GetCountry() + "/" + collation.GetVariant();
}

// Copies share the locale's texts: a setter on one copy, whichever text it sets, must leave every
// other copy as it was, and the edited copy must keep its other two texts.
TEST(DSICollation, SettingALocaleTextReachesOnlyThatRecord) {
    using Edit = void (*)(DSICollation&);
    struct CollationEdit {
        const char* name;
        Edit edit;
        const char* expected;
    };
    const CollationEdit edits[] = {
        {"language", [](DSICollation& c) { c.SetLanguage("fr"); }, "fr/CA/x"},
        {"country", [](DSICollation& c) { c.SetCountry("BE"); }, "de/BE/x"},
        {"variant", [](DSICollation& c) { c.SetVariant(""); }, "de/CA/"},
        {"own text again", [](DSICollation& c) { c.SetLanguage(c.GetLanguage()); }, "de/CA/x"},
    };
    for (const CollationEdit& e : edits) {
        SCOPED_TRACE(e.name);
        DSICollation original;
        original.SetLanguage("de");
        original.SetCountry("CA");
        original.SetVariant("x");
        DSICollation copy(original);
        DSICollation assigned;
        assigned = original;
        e.edit(copy);
        EXPECT_EQ(DescribeCollationLocale(copy), e.expected);
        EXPECT_EQ(DescribeCollationLocale(original), "de/CA/x");
        EXPECT_EQ(DescribeCollationLocale(assigned), "de/CA/x");
        EXPECT_EQ(assigned, original);
    }
}

// Equality is by text, whether a record reached the default locale fresh or by setting it back, and
// every other field still counts.
TEST(DSICollation, RecordsCompareByTextAndEveryField) {
    DSICollation fresh;
    EXPECT_EQ(DescribeCollationLocale(fresh), "en//");
    DSICollation setBack;
    setBack.SetCountry("US");
    EXPECT_NE(setBack, fresh);
    setBack.SetCountry("");
    EXPECT_EQ(setBack, fresh);

    DSICollation a;
    DSICollation b;
    a.SetLanguage("sv");
    b.SetLanguage("sv");
    EXPECT_EQ(a, b);
    b.m_isKanaSensitive = true;
    EXPECT_NE(a, b);
}

// A moved-from record reads as the default locale and can be assigned again; self-assignment keeps
// the texts.
TEST(DSICollation, MovedAndSelfAssignedRecordsStayUsable) {
    DSICollation source;
    source.SetLanguage("ja");
    source.m_keywordNumber = 4;
    DSICollation moved(std::move(source));
    EXPECT_EQ(DescribeCollationLocale(moved), "ja//");
    EXPECT_EQ(moved.m_keywordNumber, 4);
    DSICollation& alias = moved;
    moved = alias;
    EXPECT_EQ(DescribeCollationLocale(moved), "ja//");
    DSICollation target;
    target.SetVariant("old");
    target = std::move(moved);
    EXPECT_EQ(DescribeCollationLocale(target), "ja//");
    source = target;
    EXPECT_EQ(DescribeCollationLocale(source), "ja//");
}

}  // namespace
}  // namespace Orvex::DSI
