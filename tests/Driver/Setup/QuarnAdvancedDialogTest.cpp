#include "Driver/Setup/QuarnAdvancedDialog.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnTempTableConfigDialog.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/ScriptedDialogHost.h"

namespace Orvex::Quarn {
namespace {

using DriverSupport::DSDialogTemplates;
using Platform::DialogWindow;
using Platform::Testing::ScriptedDialogHost;
using Support::orvex_wstring;
using AdvancedSetting = QuarnDSNConfiguration::Setting;

std::string AdvancedUtf8(const orvex_wstring& text) {
    return text.IsNull() ? "<NULL>" : text.GetAsEncodedString(Support::ENC_UTF8);
}

std::string AdvancedUtf8(const std::u16string& text) {
    return AdvancedUtf8(orvex_wstring(text));
}

// A control's text, typed by a person (digits only where the box takes digits only).
struct AdvancedTyping {
    int id;
    std::u16string text;
};

class QuarnAdvancedDialogTest : public ::testing::Test {
protected:
    QuarnAdvancedDialogTest() {
        m_configuration.SetSparkServerType(orvex_wstring(u"3"));
        m_configuration.SetHost(orvex_wstring(u"h"));
        m_configuration.SetPort(orvex_wstring(u"10000"));
        m_configuration.SetAuthMech(orvex_wstring(u"0"));
        m_configuration.SetThriftTransport(orvex_wstring(u"0"));
    }

    SparkODBC::Testing::LogLineRecorder m_log{Support::LOG_OFF};
    QuarnDSNConfiguration m_configuration{m_log};
    ScriptedDialogHost m_host;
};

TEST_F(QuarnAdvancedDialogTest, TempTableDialogShowsDefaultsAndStoresPortsAsTheyFit) {
    const struct {
        const char* name;
        const char16_t* storedPort;
        const char16_t* storedTtl;
        bool enable;
        std::vector<AdvancedTyping> typed;
        const char* shown;     // port|ttl|dir|user as the dialog opened
        const char* expected;  // enable|host|port|user|dir|ttl after OK
    } cases[] = {
        {"defaults, enabled as shown",
         nullptr,
         nullptr,
         true,
         {},
         "50070|10|/tmp/orvex|hdfs",
         "1||50070|hdfs|/tmp/orvex|10"},
        {"port 65535, blanks dropped",
         nullptr,
         nullptr,
         true,
         {{1101, u"65535"}, {1100, u" web "}, {1102, u" me "}, {1067, u" /d "}},
         "50070|10|/tmp/orvex|hdfs",
         "1|web|65535|me|/d|10"},
        {"port 65536",
         nullptr,
         nullptr,
         true,
         {{1101, u"65536"}},
         "50070|10|/tmp/orvex|hdfs",
         "1||50070|hdfs|/tmp/orvex|10"},
        {"port 99999",
         nullptr,
         nullptr,
         true,
         {{1101, u"99999"}},
         "50070|10|/tmp/orvex|hdfs",
         "1||50070|hdfs|/tmp/orvex|10"},
        {"empty port and time to live",
         nullptr,
         nullptr,
         true,
         {{1101, u""}, {1068, u""}},
         "50070|10|/tmp/orvex|hdfs",
         "1||0|hdfs|/tmp/orvex|0"},
        {"letters stored",
         u"abc",
         u"ten",
         true,
         {},
         "50070|10|/tmp/orvex|hdfs",
         "1||50070|hdfs|/tmp/orvex|10"},
        {"left off as it was stores nothing",
         u"8080",
         u"5",
         false,
         {},
         "8080|5|/tmp/orvex|hdfs",
         "<NULL>|<NULL>|8080|<NULL>|<NULL>|5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuarnDSNConfiguration configuration(m_log);
        configuration.SetWebHDFSPort(orvex_wstring(c.storedPort));
        configuration.SetTempTableTTL(orvex_wstring(c.storedTtl));
        m_host.SetScript(DSDialogTemplates::TEMP_TABLE, [&](DialogWindow& window) {
            EXPECT_FALSE(window.IsItemChecked(1082));
            for (int id : {1100, 1101, 1102, 1067, 1068}) {
                EXPECT_FALSE(window.IsItemEnabled(id)) << id;
            }
            EXPECT_EQ(c.shown, AdvancedUtf8(window.GetItemText(1101)) + "|" +
                                   AdvancedUtf8(window.GetItemText(1068)) + "|" +
                                   AdvancedUtf8(window.GetItemText(1067)) + "|" +
                                   AdvancedUtf8(window.GetItemText(1102)));
            if (c.enable) {
                window.UserClick(1082);
                for (int id : {1100, 1101, 1102, 1067, 1068}) {
                    EXPECT_TRUE(window.IsItemEnabled(id)) << id;
                }
            }
            for (const AdvancedTyping& typing : c.typed) {
                EXPECT_TRUE(window.UserType(typing.id, typing.text));
            }
            window.UserClick(Platform::IDOK);
        });
        QuarnTempTableConfigDialog dialog(configuration);
        dialog.Show(nullptr);
        EXPECT_EQ(c.expected, AdvancedUtf8(configuration.GetEnableTempTable()) + "|" +
                                  AdvancedUtf8(configuration.GetWebHDFSHost()) + "|" +
                                  AdvancedUtf8(configuration.GetWebHDFSPort()) + "|" +
                                  AdvancedUtf8(configuration.GetHDFSUser()) + "|" +
                                  AdvancedUtf8(configuration.GetHDFSTempTableDir()) + "|" +
                                  AdvancedUtf8(configuration.GetTempTableTTL()));
    }
}

TEST_F(QuarnAdvancedDialogTest, NumbersFallBackToTheirDefaultsWhenShownAndWhenStored) {
    const std::string productDefault = std::to_string(SparkODBC::QuarnUtils::GetDefaultStringColumnLength());
    const struct {
        const char* name;
        std::vector<std::pair<AdvancedSetting, const char16_t*>> stored;
        std::vector<AdvancedTyping> typed;
        std::vector<std::pair<int, std::string>> shown;
        std::vector<std::pair<AdvancedSetting, std::string>> expected;
    } cases[] = {
        {"letters in the rows",
         {{AdvancedSetting::ROWS_FETCHED_PER_BLOCK, u"many"}},
         {},
         {{1033, "10000"}},
         {{AdvancedSetting::ROWS_FETCHED_PER_BLOCK, "10000"}}},
        {"nothing stored",
         {},
         {},
         {{1026, productDefault}, {1070, "32767"}, {1046, "10"}, {1063, "100"}, {1122, "30"}},
         {{AdvancedSetting::BINARY_COLUMN_LENGTH, "32767"},
          {AdvancedSetting::ASYNC_EXEC_POLL_INTERVAL, "100"}}},
        {"cleared rows and time-out",
         {},
         {{1033, u""}, {1122, u""}},
         {},
         {{AdvancedSetting::ROWS_FETCHED_PER_BLOCK, "10000"}, {AdvancedSetting::SOCKET_TIMEOUT, "0"}}},
        {"scale 40, 38, 0", {}, {{1046, u"40"}}, {}, {{AdvancedSetting::DECIMAL_COLUMN_SCALE, "38"}}},
        {"scale 38", {}, {{1046, u"38"}}, {}, {{AdvancedSetting::DECIMAL_COLUMN_SCALE, "38"}}},
        {"scale 0", {}, {{1046, u"0"}}, {}, {{AdvancedSetting::DECIMAL_COLUMN_SCALE, "0"}}},
        {"string length 0",
         {{AdvancedSetting::DEFAULT_STRING_COLUMN_LENGTH, u"0"}},
         {},
         {{1026, productDefault}},
         {{AdvancedSetting::DEFAULT_STRING_COLUMN_LENGTH, productDefault}}},
        {"string length text",
         {{AdvancedSetting::DEFAULT_STRING_COLUMN_LENGTH, u"255;Host=x"}},
         {},
         {{1026, productDefault}},
         {{AdvancedSetting::DEFAULT_STRING_COLUMN_LENGTH, productDefault}}},
        {"string length 2^31",
         {{AdvancedSetting::DEFAULT_STRING_COLUMN_LENGTH, u"2147483648"}},
         {},
         {{1026, productDefault}},
         {}},
        {"string length cleared",
         {},
         {{1026, u""}},
         {},
         {{AdvancedSetting::DEFAULT_STRING_COLUMN_LENGTH, productDefault}}},
        {"an empty poll interval stays empty",
         {},
         {{1063, u""}},
         {},
         {{AdvancedSetting::ASYNC_EXEC_POLL_INTERVAL, ""}}},
        // Left unticked, "true" and "01" still mean off, as the connection reads them: nothing is written.
        {"flags: only 1 is set",
         {{AdvancedSetting::USE_NATIVE_QUERY, u"true"},
          {AdvancedSetting::FAST_SQL_PREPARE, u"01"},
          {AdvancedSetting::SHOW_SYSTEM_TABLE, u"1"}},
         {},
         {},
         {{AdvancedSetting::USE_NATIVE_QUERY, "true"},
          {AdvancedSetting::FAST_SQL_PREPARE, "01"},
          {AdvancedSetting::SHOW_SYSTEM_TABLE, "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuarnDSNConfiguration configuration(m_log);
        configuration.SetSparkServerType(orvex_wstring(u"3"));
        const auto set = [&configuration](AdvancedSetting setting, const orvex_wstring& value) {
            switch (setting) {
            case AdvancedSetting::ROWS_FETCHED_PER_BLOCK:
                return configuration.SetRowsFetchedPerBlock(value);
            case AdvancedSetting::DEFAULT_STRING_COLUMN_LENGTH:
                return configuration.SetDefaultStringColumnLength(value);
            case AdvancedSetting::USE_NATIVE_QUERY:
                return configuration.SetUseNativeQuery(value);
            case AdvancedSetting::FAST_SQL_PREPARE:
                return configuration.SetFastSQLPrepare(value);
            case AdvancedSetting::SHOW_SYSTEM_TABLE:
                return configuration.SetShowSystemTable(value);
            default:
                FAIL() << "no setter for " << setting;
            }
        };
        for (const auto& [setting, value] : c.stored) {
            set(setting, orvex_wstring(value));
        }
        m_host.SetScript(DSDialogTemplates::ADVANCED_OPTIONS, [&](DialogWindow& window) {
            for (const auto& [id, text] : c.shown) {
                EXPECT_EQ(text, AdvancedUtf8(window.GetItemText(id))) << id;
            }
            for (const AdvancedTyping& typing : c.typed) {
                EXPECT_TRUE(window.UserType(typing.id, typing.text));
            }
            window.UserClick(Platform::IDOK);
        });
        QuarnAdvancedDialog dialog(configuration);
        dialog.Show(nullptr);
        const auto get = [&configuration](AdvancedSetting setting) -> orvex_wstring {
            switch (setting) {
            case AdvancedSetting::ROWS_FETCHED_PER_BLOCK:
                return configuration.GetRowsFetchedPerBlock();
            case AdvancedSetting::DEFAULT_STRING_COLUMN_LENGTH:
                return configuration.GetDefaultStringColumnLength();
            case AdvancedSetting::BINARY_COLUMN_LENGTH:
                return configuration.GetBinaryColumnLength();
            case AdvancedSetting::DECIMAL_COLUMN_SCALE:
                return configuration.GetDecimalColumnScale();
            case AdvancedSetting::ASYNC_EXEC_POLL_INTERVAL:
                return configuration.GetAsyncExecPollInterval();
            case AdvancedSetting::SOCKET_TIMEOUT:
                return configuration.GetSocketTimeout();
            case AdvancedSetting::USE_NATIVE_QUERY:
                return configuration.GetUseNativeQuery();
            case AdvancedSetting::FAST_SQL_PREPARE:
                return configuration.GetFastSQLPrepare();
            case AdvancedSetting::SHOW_SYSTEM_TABLE:
                return configuration.GetShowSystemTable();
            default:
                ADD_FAILURE() << "no getter for " << setting;
                return orvex_wstring();
            }
        };
        for (const auto& [setting, text] : c.expected) {
            EXPECT_EQ(text, AdvancedUtf8(get(setting))) << setting;
        }
    }
}

// Opens the advanced dialog from the main one, after choosing the server type there.
TEST_F(QuarnAdvancedDialogTest, FollowsTheMainDialogsServerTypeAndEditAllFlag) {
    const struct {
        const char* name;
        int serverTypeIndex;
        bool editAll;
        std::set<int> usable;
        const char* asyncAfterOk;  // EnableAsyncExec|GetTablesWithQuery
    } cases[] = {
        {"SparkThriftServer",
         2,
         true,
         {1, 2, 1019, 1020, 1026, 1033, 1046, 1063, 1070, 1074, 1075, 1077, 1078, 1079, 1081, 1122, 1123},
         "0|0"},
        {"SharkServer keeps the asynchronous values",
         0,
         true,
         {1, 2, 1019, 1020, 1026, 1033, 1046, 1070, 1074, 1078, 1079, 1081, 1122, 1123},
         "1|1"},
        {"edit-all off", 2, false, {1, 2, 1079, 1081}, "1|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_configuration.SetEnableAsyncExec(orvex_wstring(u"1"));
        m_configuration.SetGetTablesWithQuery(orvex_wstring(u"1"));
        m_host.SetScript(DSDialogTemplates::ADVANCED_OPTIONS, [&](DialogWindow& window) {
            std::set<int> usable;
            for (int id : {1, 2, 1019, 1020, 1026, 1033, 1046, 1063, 1069, 1070, 1074, 1075, 1077, 1078, 1079,
                           1081, 1122, 1123}) {
                if (window.IsItemEnabled(id) && window.IsItemVisible(id)) {
                    usable.insert(id);
                }
            }
            EXPECT_EQ(c.usable, usable);
            EXPECT_FALSE(window.IsItemVisible(1069));
            EXPECT_EQ(c.serverTypeIndex != 0, window.IsItemChecked(1075));
            // Untouched boxes store their opening state, which server type 1 must not reach.
            if (window.IsItemEnabled(1075)) {
                window.UserClick(1075);
                window.UserClick(1077);
            }
            window.UserClick(Platform::IDOK);
        });
        m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
            window.UserSelect(QuarnMainDialogIds::SERVER_TYPE, c.serverTypeIndex);
            EXPECT_TRUE(window.UserClick(QuarnMainDialogIds::ADVANCED_OPTIONS));
            window.UserCancel();
        });
        QuarnConfigurationDialog main(m_configuration, orvex_wstring(u"DSN Setup"));
        main.SetEditAll(c.editAll);
        main.Show(nullptr);
        EXPECT_EQ(c.asyncAfterOk, AdvancedUtf8(m_configuration.GetEnableAsyncExec()) + "|" +
                                      AdvancedUtf8(m_configuration.GetGetTablesWithQuery()));
    }
}

TEST_F(QuarnAdvancedDialogTest, CancelKeepsWhatTheServerSidePropertiesConfirmed) {
    m_configuration.SetRowsFetchedPerBlock(orvex_wstring(u"500"));
    m_host.SetScript(DSDialogTemplates::EDIT_PROPERTY, [](DialogWindow& window) {
        window.UserType(1050, u"spark.sql.shuffle.partitions");
        window.UserType(1051, u"8");
        window.UserClick(Platform::IDOK);
    });
    m_host.SetScript(DSDialogTemplates::SERVER_SIDE_PROPERTIES, [](DialogWindow& window) {
        window.UserClick(1080);
        window.UserClick(Platform::IDOK);
    });
    m_host.SetScript(DSDialogTemplates::ADVANCED_OPTIONS, [](DialogWindow& window) {
        window.UserType(1033, u"7");
        EXPECT_TRUE(window.UserClick(1078));
        window.UserCancel();
    });
    QuarnAdvancedDialog dialog(m_configuration);
    dialog.Show(nullptr);
    EXPECT_EQ("500", AdvancedUtf8(m_configuration.GetRowsFetchedPerBlock()));
    EXPECT_EQ("8", AdvancedUtf8(m_configuration.GetServerSidePropertySet()
                                    .GetEntries()[orvex_wstring(u"spark.sql.shuffle.partitions")]));
}

}  // namespace
}  // namespace Orvex::Quarn
