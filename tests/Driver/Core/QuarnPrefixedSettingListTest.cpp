#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/QuarnHttpSettingList.h"
#include "Driver/Core/QuarnSspSettingList.h"
#include "DriverSupport/DSSetupException.h"
#include "Platform/PrivateOdbcIni.h"

namespace Orvex::SparkODBC {
namespace {

using Support::DSIConnSettingRequestMap;
using Support::orvex_wstring;

std::string QuarnPrefixedSettingListUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

std::string Text(const DSIConnSettingRequestMap& map, const char* key) {
    auto found = map.find(orvex_wstring(key));
    return found == map.end() ? "(absent)" : found->second.GetStringValue();
}

// The real installer library over an odbc.ini of the test's own, restored afterwards.
class PrefixedSettingList : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Testing::PrivateOdbcIni::Write(
            m_ini.UserPath(),
            "[dsn1]\nDriver=x\nhttp.header.X-Trace=1\nHTTPPath=cliservice\n"
            "http.header.Accept=text\nSSP_timeout=30\nssp_lower=1\n");
    }

    std::string IniText() const { return Platform::Testing::PrivateOdbcIni::Read(m_ini.UserPath()); }

private:
    Platform::Testing::PrivateOdbcIni m_ini;
};

TEST_F(PrefixedSettingList, LoadsEditsAndSavesTheHttpHeaders) {
    QuarnHttpSettingList list;
    list.SetDsnName(orvex_wstring("dsn1"));
    list.LoadFromOdbcIni();
    ASSERT_EQ(2u, list.GetEntries().size());
    EXPECT_EQ("1", QuarnPrefixedSettingListUtf8(list.GetEntries()[orvex_wstring("X-Trace")]));

    list.GetEntries().erase(orvex_wstring("X-Trace"));
    list.GetEntries()[orvex_wstring("Accept")] = orvex_wstring("json");
    list.SaveToOdbcIni();
    // A second save deletes again what is already gone.
    list.SaveToOdbcIni();
    const std::string ini = IniText();
    EXPECT_EQ(std::string::npos, ini.find("X-Trace"));
    EXPECT_NE(std::string::npos, ini.find("json"));

    QuarnHttpSettingList reread;
    reread.SetDsnName(orvex_wstring("dsn1"));
    reread.LoadFromOdbcIni();
    ASSERT_EQ(1u, reread.GetEntries().size());
    EXPECT_EQ("json", QuarnPrefixedSettingListUtf8(reread.GetEntries()[orvex_wstring("Accept")]));

    // Removed after the load: storing takes its key out of the settings whatever its case.
    DSIConnSettingRequestMap settings;
    settings[orvex_wstring("HTTP.HEADER.X-TRACE")] = Support::Variant(orvex_wstring("1"));
    list.StoreToSettings(settings);
    EXPECT_EQ("(absent)", Text(settings, "http.header.X-Trace"));
    EXPECT_EQ("json", Text(settings, "http.header.Accept"));
}

TEST_F(PrefixedSettingList, LoadsAndSavesTheServerSideProperties) {
    QuarnSspSettingList list;
    list.SetDsnName(orvex_wstring("dsn1"));
    list.LoadFromOdbcIni();
    // The list's own prefix test is case-sensitive, unlike the connection's.
    ASSERT_EQ(1u, list.GetEntries().size());
    EXPECT_EQ("30", QuarnPrefixedSettingListUtf8(list.GetEntries()[orvex_wstring("timeout")]));

    DSIConnSettingRequestMap settings;
    settings[orvex_wstring("SSP_")] = Support::Variant(orvex_wstring("e"));
    list.LoadFromSettings(settings);
    EXPECT_EQ("e", QuarnPrefixedSettingListUtf8(list.GetEntries()[orvex_wstring("")]));
    list.SaveToOdbcIni();
    EXPECT_NE(std::string::npos, IniText().find("SSP_"));
}

TEST_F(PrefixedSettingList, RefusedNamesChangeNothing) {
    QuarnHttpSettingList list;
    try {
        list.SetDsnName(orvex_wstring("bad[name]"));
        FAIL() << "accepted";
    } catch (const DriverSupport::DSSetupException& error) {
        EXPECT_EQ(DriverSupport::DSSetupException::REQUEST_FAILED, error.GetCode());
    }
    list.GetEntries()[orvex_wstring("kept")] = orvex_wstring("1");
    try {
        list.LoadFromOdbcIni();
        FAIL() << "loaded without a name";
    } catch (const DriverSupport::DSSetupException& error) {
        EXPECT_EQ(DriverSupport::DSSetupException::INVALID_DSN, error.GetCode());
    }
    EXPECT_EQ(1u, list.GetEntries().size());
}

}  // namespace
}  // namespace Orvex::SparkODBC
