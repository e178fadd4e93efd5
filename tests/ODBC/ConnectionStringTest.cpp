#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ODBC/ComposeBrowseResult.h"
#include "ODBC/ComposeConnectionString.h"
#include "ODBC/ParseConnectionString.h"
#include "ODBC/QuoteConnectionValue.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {
namespace {

using Support::DSIConnSettingRequestMap;
using Support::orvex_wstring;

std::string ConnectionStringNarrow(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

orvex_wstring ConnectionStringWide(const std::string& text) {
    return orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs ToPairs(const DSIConnSettingRequestMap& map) {
    Pairs pairs;
    for (const auto& [key, value] : map) {
        pairs.emplace_back(ConnectionStringNarrow(key), ConnectionStringNarrow(value.GetWStringValue()));
    }
    return pairs;
}

// Keys keep their written case in the settings map, which matches them without regard to case; the
// raw map, from which the completed connection string is written, has them upper-cased.
TEST(ParseConnectionString, SplitsDecodesAndKeepsTheTextAsWritten) {
    const struct {
        const char* text;
        bool driverFirst;
        Pairs settings;
        Pairs raw;
    } cases[] = {
        {"DSN=a;DRIVER={x}", false, {{"DRIVER", "x"}, {"DSN", "a"}}, {{"DRIVER", "{x}"}, {"DSN", "a"}}},
        {"DRIVER={x};DSN=a", true, {{"DRIVER", "x"}, {"DSN", "a"}}, {{"DRIVER", "{x}"}, {"DSN", "a"}}},
        {"UID=u", false, {{"UID", "u"}}, {{"UID", "u"}}},
        {"dsn = x ;uid=u", false, {{"dsn", "x "}, {"uid", "u"}}, {{"DSN", "x "}, {"UID", "u"}}},
        {"SSP_hive.Mixed=1;ssp_HIVE.mixed=2", false, {{"SSP_hive.Mixed", "1"}}, {{"SSP_HIVE.MIXED", "1"}}},
        {"PWD={a;b}}c}", false, {{"PWD", "a;b}c"}}, {{"PWD", "{a;b}}c}"}}},
        {"UID=a;UID=b", false, {{"UID", "a"}}, {{"UID", "a"}}},
        {" ;; DSN=a ; ;", false, {{"DSN", "a "}}, {{"DSN", "a "}}},
        {"PWD={abc}def;UID=u",
         false,
         {{"def;UID", "u"}, {"PWD", "abc"}},
         {{"DEF;UID", "u"}, {"PWD", "{abc}"}}},
        {"K={=;{}", false, {{"K", "=;{"}}, {{"K", "{=;{}"}}},
        {"K=", false, {{"K", ""}}, {{"K", ""}}},
        {"NAME=Zoë;X=日本", false, {{"NAME", "Zoë"}, {"X", "日本"}}, {{"NAME", "Zoë"}, {"X", "日本"}}},
        {"", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DSIConnSettingRequestMap settings;
        DSIConnSettingRequestMap raw;
        EXPECT_EQ(ParseConnectionString(ConnectionStringWide(c.text), settings, raw), c.driverFirst);
        EXPECT_EQ(ToPairs(settings), c.settings);
        EXPECT_EQ(ToPairs(raw), c.raw);
    }
}

TEST(ParseConnectionString, RefusesMalformedText) {
    for (const char* text : {"{abc", "DSN", "=x", "DSN=a;UID", "PWD={abc", "PWD={a}}"}) {
        SCOPED_TRACE(text);
        DSIConnSettingRequestMap settings;
        DSIConnSettingRequestMap raw;
        try {
            ParseConnectionString(ConnectionStringWide(text), settings, raw);
            ADD_FAILURE() << "accepted";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("InvalidConnStr"));
        }
    }
    DSIConnSettingRequestMap settings;
    DSIConnSettingRequestMap raw;
    EXPECT_THROW(ParseConnectionString(orvex_wstring(), settings, raw), Support::ErrorException);
    // Pairs before the fault stay.
    EXPECT_THROW(ParseConnectionString(ConnectionStringWide("DSN=a;PWD={x"), settings, raw),
                 Support::ErrorException);
    EXPECT_EQ(ToPairs(settings), (Pairs{{"DSN", "a"}}));
}

TEST(QuoteConnectionValue, BracesOnlyWhatTheParserWouldMisread) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "abc"},     {"a}b", "{a}}b}"},    {"x=y", "{x=y}"},     {"a;b", "{a;b}"}, {"{x}", "{{x}}}"},
        {"p@ss", "{p@ss}"}, {" lead", "{ lead}"}, {"trail ", "trail "}, {"", ""},         {"é", "é"},
    };
    for (const auto& [value, quoted] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ConnectionStringNarrow(QuoteConnectionValue(ConnectionStringWide(value))), quoted);
    }
}

TEST(ConnectionString, ValuesSurviveParseComposeParse) {
    const char* values[] = {"plain",    "a;b",   "{x}",    "}", "}}", "a=b",
                            "==;;{{}}", " lead", "trail ", "",  "ü;}"};
    DSIConnSettingRequestMap raw;
    for (size_t i = 0; i < std::size(values); ++i) {
        raw[ConnectionStringWide("K" + std::to_string(i))] =
            Support::Variant(QuoteConnectionValue(ConnectionStringWide(values[i])));
    }
    raw[ConnectionStringWide("DSN")] = Support::Variant(QuoteConnectionValue(ConnectionStringWide("my;dsn")));
    const orvex_wstring composed = ComposeConnectionString(raw, false);
    EXPECT_EQ(ConnectionStringNarrow(composed).rfind("DSN={my;dsn};", 0), 0u)
        << ConnectionStringNarrow(composed);

    DSIConnSettingRequestMap settings;
    DSIConnSettingRequestMap reparsedRaw;
    EXPECT_FALSE(ParseConnectionString(composed, settings, reparsedRaw));
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(
            ConnectionStringNarrow(settings[ConnectionStringWide("K" + std::to_string(i))].GetWStringValue()),
            values[i]);
    }
    EXPECT_EQ(ConnectionStringNarrow(settings[ConnectionStringWide("DSN")].GetWStringValue()), "my;dsn");
    EXPECT_EQ(ConnectionStringNarrow(ComposeConnectionString(reparsedRaw, false)),
              ConnectionStringNarrow(composed));
}

TEST(ComposeConnectionString, PutsTheDataSourceOrDriverFirst) {
    DSIConnSettingRequestMap raw;
    raw[ConnectionStringWide("UID")] = Support::Variant(ConnectionStringWide("u"));
    raw[ConnectionStringWide("PWD")] = Support::Variant(ConnectionStringWide("{p;w}"));
    raw[ConnectionStringWide("DSN")] = Support::Variant(ConnectionStringWide("d"));
    EXPECT_EQ(ConnectionStringNarrow(ComposeConnectionString(raw, false)), "DSN=d;PWD={p;w};UID=u;");
    EXPECT_EQ(ConnectionStringNarrow(ComposeConnectionString(raw, true)), "DSN=d;PWD={p;w};UID=u;");
    raw[ConnectionStringWide("DRIVER")] = Support::Variant(ConnectionStringWide("{Orvex}"));
    EXPECT_EQ(ConnectionStringNarrow(ComposeConnectionString(raw, true)),
              "DRIVER={Orvex};DSN=d;PWD={p;w};UID=u;");
    EXPECT_EQ(ConnectionStringNarrow(ComposeConnectionString(DSIConnSettingRequestMap(), false)), "");
}

TEST(ComposeBrowseResult, ListsLabelsAndOfferedValues) {
    ConnectionSettingMap settings;
    Support::ConnectionSetting host(Support::SETTING_REQUIRED);
    host.SetLabel(ConnectionStringWide("Host"));
    host.AddValue(Support::Variant(ConnectionStringWide("?")));
    settings.emplace(ConnectionStringWide("HOST"), host);
    settings.emplace(ConnectionStringWide("PORT"), Support::ConnectionSetting(Support::SETTING_OPTIONAL));
    Support::ConnectionSetting mode(Support::SETTING_REQUIRED);
    mode.SetValues(
        {Support::Variant(ConnectionStringWide("a")), Support::Variant(ConnectionStringWide("b"))});
    settings.emplace(ConnectionStringWide("MODE"), mode);
    EXPECT_EQ(ConnectionStringNarrow(ComposeBrowseResult(settings)), "HOST:Host=?;MODE={a,b};*PORT={};");
    EXPECT_EQ(ConnectionStringNarrow(ComposeBrowseResult(ConnectionSettingMap())), "");
}

}  // namespace
}  // namespace Orvex::ODBC
