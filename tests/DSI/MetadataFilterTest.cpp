#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIException.h"
#include "DSI/IDMetadataFilter.h"
#include "DSI/MetadataColumnTag.h"
#include "DSI/OAMetadataFilter.h"
#include "DSI/PVMetadataFilter.h"
#include "DSI/SmallIntMetadataFilter.h"
#include "DSI/VLMetadataFilter.h"
#include "RecordingLogger.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {
namespace {

using Support::orvex_wstring;

const orvex_wstring kNull;

// A cell value in a case: NULL when null is set.
struct Value {
    const char16_t* text;
    bool matches;
};

void ExpectMatches(DSIMetadataFilter& in_filter, const std::vector<Value>& in_values) {
    for (const Value& value : in_values) {
        SCOPED_TRACE(value.text == nullptr ? std::string("NULL")
                                           : orvex_wstring(value.text).GetAsEncodedString(Support::ENC_UTF8));
        EXPECT_EQ(in_filter.Matches(orvex_wstring(value.text)), value.matches);
    }
}

TEST(IDMetadataFilter, MatchesWithoutRegardToAsciiCaseAndDropsQuotes) {
    struct Case {
        const char* name;
        const char16_t* argument;
        const char16_t* quote;
        std::vector<Value> values;
    };
    const Case cases[] = {
        {"Plain",
         u"Orders",
         u"\"",
         {{u"ORDERS", true}, {u"orders", true}, {u"Orders", true}, {u"Orders ", false}}},
        {"TrailingBlanksOfArgumentDropped", u"Orders  ", u"\"", {{u"orders", true}}},
        {"QuotedKeepsInnerBlank", u"\"My Table \"", u"\"", {{u"my table ", true}, {u"my table", false}}},
        {"SingleQuoteKept", u"a\"b", u"\"", {{u"A\"B", true}, {u"ab", false}}},
        {"EmptyQuoteKeepsQuotes", u"\"x\"", u"", {{u"\"X\"", true}, {u"x", false}}},
        {"NonAsciiNotFolded", u"stra\u00dfe", u"\"", {{u"STRA\u00dfE", true}, {u"STRASSE", false}}},
        {"EmptyMatchesOnlyEmpty", u"", u"\"", {{u"", true}, {u" ", false}}},
        {"NullCellNeverMatches", u"X", u"\"", {{nullptr, false}}},
        {"NullArgumentPassesEverything", nullptr, u"\"", {{u"anything", true}, {nullptr, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IDMetadataFilter filter(orvex_wstring(c.argument), orvex_wstring(c.quote), DSI_TABLE_NAME, true);
        ExpectMatches(filter, c.values);
    }
}

TEST(OAMetadataFilter, MatchesTheExactBytes) {
    OAMetadataFilter sales(orvex_wstring(u"Sales"), DSI_CATALOG_NAME, true);
    ExpectMatches(
        sales, {{u"Sales", true}, {u"SALES", false}, {u"Sales ", false}, {u"Sale", false}, {nullptr, false}});

    OAMetadataFilter empty(orvex_wstring(u""), DSI_CATALOG_NAME, true);
    ExpectMatches(empty, {{u"", true}, {u" ", false}, {nullptr, false}});

    OAMetadataFilter null(kNull, DSI_CATALOG_NAME, true);
    ExpectMatches(null, {{u"x", true}, {nullptr, true}});
}

TEST(OAMetadataFilter, NarrowCellComparesInItsOwnEncoding) {
    OAMetadataFilter filter(orvex_wstring(u"caf\u00e9"), DSI_CATALOG_NAME, false);
    ExpectMatches(filter, {{u"caf\u00e9", true}, {u"cafe", false}});
}

TEST(PVMetadataFilter, MatchesLikePatterns) {
    struct Case {
        const char* name;
        const char16_t* pattern;
        const char16_t* escape;
        std::vector<Value> values;
    };
    const Case cases[] = {
        {"Prefix", u"SAL%", u"\\", {{u"SALES", true}, {u"SALARY", true}, {u"sales", false}}},
        {"EscapedUnderscore", u"A\\_B", u"\\", {{u"A_B", true}, {u"AXB", false}}},
        {"UnderscoreWithoutEscape", u"A_B", u"", {{u"A_B", true}, {u"AXB", true}}},
        {"TrailingSpacesOfCellIgnored", u"ab", u"\\", {{u"ab  ", true}, {u" ab", false}}},
        {"PercentPassesEverythingNullToo", u"%", u"\\", {{u"x", true}, {u"", true}, {nullptr, true}}},
        {"PatternNeedsAValue", u"%a%", u"\\", {{u"bab", true}, {nullptr, false}}},
        {"EmptyPattern", u"", u"\\", {{u"", true}, {u"a", false}, {nullptr, false}}},
        {"NullPatternPassesEverything", nullptr, u"\\", {{u"x", true}, {nullptr, true}}},
        {"NullEscapeMeansNone", u"a\\%", nullptr, {{u"a\\bc", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PVMetadataFilter filter(orvex_wstring(c.pattern), orvex_wstring(c.escape), DSI_TABLE_NAME, true);
        ExpectMatches(filter, c.values);
    }
}

TEST(PVMetadataFilter, HasPatternCharacters) {
    struct Case {
        const char16_t* pattern;
        const char16_t* escape;
        bool expected;
    };
    const Case cases[] = {
        {u"ORDERS", u"\\", false},  {u"ORD_RS", u"\\", true}, {u"ORD%", u"\\", true},
        {u"OR\\DERS", u"\\", true}, {u"ORDERS", u"", true},   {u"ORDERS", nullptr, true},
        {nullptr, u"\\", false},    {nullptr, u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern == nullptr ? std::string("NULL")
                                          : orvex_wstring(c.pattern).GetAsEncodedString(Support::ENC_UTF8));
        PVMetadataFilter filter(orvex_wstring(c.pattern), orvex_wstring(c.escape), DSI_TABLE_NAME, true);
        EXPECT_EQ(filter.HasPatternCharacters(), c.expected);
    }
}

TEST(VLMetadataFilter, MatchesAnyElementOfTheList) {
    struct Case {
        const char* name;
        const char16_t* list;
        std::vector<Value> values;
    };
    const Case cases[] = {
        {"CommaList",
         u"TABLE, VIEW",
         {{u"TABLE", true}, {u"table", true}, {u"VIEW", true}, {u"SYSTEM TABLE", false}}},
        {"SingleQuoted", u"'TABLE','VIEW'", {{u"TABLE", true}, {u"view", true}, {u"'TABLE'", false}}},
        {"IdentifierQuoted", u"\"TABLE\" , \"VIEW\"", {{u"TABLE", true}, {u"VIEW", true}}},
        {"PercentPassesEverything", u"%", {{u"ANY", true}, {nullptr, true}}},
        {"TrailingCommaAddsEmpty", u"TABLE,", {{u"", true}, {u"TABLE", true}, {u"VIEW", false}}},
        {"EmptyListMatchesOnlyEmpty", u"", {{u"", true}, {u"TABLE", false}}},
        {"BlanksAroundTrimmed", u"  TABLE  ", {{u"TABLE", true}}},
        {"NullCellNeverMatches", u"TABLE", {{nullptr, false}}},
        {"NullListPassesEverything", nullptr, {{u"ANY", true}, {nullptr, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLMetadataFilter filter(orvex_wstring(c.list), orvex_wstring(u"\""), DSI_TABLE_TYPE, true);
        ExpectMatches(filter, c.values);
    }
}

TEST(VLMetadataFilter, GivesTheListUnchanged) {
    VLMetadataFilter filter(orvex_wstring(u"'TABLE', view"), orvex_wstring(u"\""), DSI_TABLE_TYPE, true);
    orvex_wstring value;
    filter.GetFilterValue(value);
    EXPECT_EQ(value, orvex_wstring(u"'TABLE', view"));
}

void SetSmallInt(SmallIntMetadataFilter& io_filter, const int16_t* in_value) {
    Support::SqlData* cell = io_filter.GetSqlData();
    cell->SetNull(in_value == nullptr);
    if (in_value != nullptr) {
        *static_cast<int16_t*>(cell->GetBuffer()) = *in_value;
    }
}

TEST(SmallIntMetadataFilter, ScopeIsAtLeastOtherTagsAreEqual) {
    const int16_t zero = 0, one = 1, two = 2, four = 4, minusOne = -1;
    struct Case {
        int32_t tag;
        int16_t value;
        const int16_t* cell;
        bool expected;
    };
    const Case cases[] = {
        {DSI_SCOPE, 1, &one, true},
        {DSI_SCOPE, 1, &two, true},
        {DSI_SCOPE, 1, &zero, false},
        // Row-version columns have no scope, and a scope argument must not hide them.
        {DSI_SCOPE, 1, nullptr, true},
        {DSI_SCOPE, 0, &minusOne, false},
        {DSI_DATA_TYPE, 4, &four, true},
        {DSI_DATA_TYPE, 4, &two, false},
        {DSI_DATA_TYPE, 4, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tag " << c.tag << " value " << c.value << " cell "
                     << (c.cell == nullptr ? std::string("NULL") : std::to_string(*c.cell)));
        SmallIntMetadataFilter filter(c.tag, c.value);
        SetSmallInt(filter, c.cell);
        EXPECT_EQ(filter.Matches(), c.expected);
    }
}

TEST(SmallIntMetadataFilter, NullCellAfterAMatchingRowDoesNotMatch) {
    SmallIntMetadataFilter filter(DSI_DATA_TYPE, 4);
    const int16_t four = 4;
    SetSmallInt(filter, &four);
    ASSERT_TRUE(filter.Matches());
    // The buffer still holds the last row's 4.
    filter.GetSqlData()->SetNull(true);
    EXPECT_FALSE(filter.Matches());
}

TEST(StringMetadataFilter, NullCellAfterAMatchingRowDoesNotMatch) {
    std::vector<std::unique_ptr<DSIMetadataFilter>> filters;
    filters.push_back(
        std::make_unique<IDMetadataFilter>(orvex_wstring(u"T"), orvex_wstring(u"\""), DSI_TABLE_NAME, true));
    filters.push_back(std::make_unique<OAMetadataFilter>(orvex_wstring(u"T"), DSI_TABLE_NAME, true));
    filters.push_back(
        std::make_unique<PVMetadataFilter>(orvex_wstring(u"T"), orvex_wstring(u"\\"), DSI_TABLE_NAME, true));
    filters.push_back(
        std::make_unique<VLMetadataFilter>(orvex_wstring(u"T"), orvex_wstring(u"\""), DSI_TABLE_NAME, true));
    for (auto& filter : filters) {
        ASSERT_TRUE(filter->Matches(orvex_wstring(u"T")));
        filter->GetSqlData()->SetNull(true);
        EXPECT_FALSE(filter->Matches());
    }
}

TEST(MetadataFilter, FilterValuesOfNullArgumentsWriteNothing) {
    const orvex_wstring before(u"untouched");
    orvex_wstring value = before;
    IDMetadataFilter(kNull, orvex_wstring(u"\""), DSI_TABLE_NAME, true).GetFilterValue(value);
    OAMetadataFilter(kNull, DSI_TABLE_NAME, true).GetFilterValue(value);
    PVMetadataFilter(kNull, orvex_wstring(u"\\"), DSI_TABLE_NAME, true).GetFilterValue(value);
    EXPECT_EQ(value, before);

    IDMetadataFilter(orvex_wstring(u"\"My Tab\"le"), orvex_wstring(u"\""), DSI_TABLE_NAME, true)
        .GetFilterValue(value);
    EXPECT_EQ(value, orvex_wstring(u"MY TAB"));
}

TEST(MetadataFilter, LogsItsValueAsLiteralTextAtTraceOnly) {
    struct Case {
        std::unique_ptr<DSIMetadataFilter> filter;
        std::vector<std::string> lines;
    };
    Case cases[] = {
        {std::make_unique<PVMetadataFilter>(orvex_wstring(u"%s%n%"), orvex_wstring(u"\\"), DSI_TABLE_NAME,
                                            true),
         {"PVMetadataFilter::LogFilter: +++++ enter +++++",
          "PVMetadataFilter::LogFilter: Filter string (in UTF-8) is %s%n%"}},
        {std::make_unique<IDMetadataFilter>(orvex_wstring(u"\"a b\""), orvex_wstring(u"\""), DSI_TABLE_NAME,
                                            true),
         {"IDMetadataFilter::LogFilter: +++++ enter +++++",
          "IDMetadataFilter::LogFilter: Filter string (in UTF-8) is A B"}},
        {std::make_unique<OAMetadataFilter>(kNull, DSI_TABLE_NAME, true),
         {"OAMetadataFilter::LogFilter: +++++ enter +++++",
          "OAMetadataFilter::LogFilter: Filter string (in platform encoding) is NULL"}},
        {std::make_unique<VLMetadataFilter>(orvex_wstring(u"TABLE, VIEW"), orvex_wstring(u"\""),
                                            DSI_TABLE_TYPE, true),
         {"VLMetadataFilter::LogFilter: +++++ enter +++++",
          "VLMetadataFilter::LogFilter: Filter strings are (in UTF-8): TABLE, VIEW, "}},
        {std::make_unique<SmallIntMetadataFilter>(DSI_SCOPE, -1),
         {"SmallIntMetadataFilter::LogFilter: +++++ enter +++++",
          "SmallIntMetadataFilter::LogFilter: Filter value is -1"}},
    };
    for (Case& c : cases) {
        Testing::RecordingLogger trace(Support::LOG_TRACE);
        c.filter->LogFilter(&trace);
        EXPECT_EQ(trace.Lines(), c.lines);
        Testing::RecordingLogger debug(Support::LOG_DEBUG);
        c.filter->LogFilter(&debug);
        EXPECT_TRUE(debug.Lines().empty());
        c.filter->LogFilter(nullptr);
    }
}

}  // namespace
}  // namespace Orvex::DSI
