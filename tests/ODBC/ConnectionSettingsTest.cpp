#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ODBC/ConnectionSettings.h"
#include "ODBC/DiagManager.h"
#include "ODBC/ODBCTestSupport.h"
#include "ODBC/ReadOdbcIniSection.h"
#include "Support/ErrorException.h"
#include "TestDataStore/TestConnection.h"

namespace Orvex::ODBC {
namespace {

using Support::DSIConnSettingRequestMap;
using Support::orvex_wstring;
using Testing::ScopedPlatform;

orvex_wstring ConnectionSettingsWide(const std::string& text) {
    return orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}
std::string ConnectionSettingsNarrow(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

std::string Setting(const DSIConnSettingRequestMap& map, const char* key) {
    const auto found = map.find(ConnectionSettingsWide(key));
    return found == map.end() ? "<absent>" : ConnectionSettingsNarrow(found->second.GetWStringValue());
}

// Present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

// A private odbc.ini that unixODBC's installer library reads, as the Driver Manager would. The
// installer keeps what it read in a cache it never frees, which the leak checker is told to ignore.
class PrivateOdbcIni {
public:
    explicit PrivateOdbcIni(const std::string& contents) {
        if (__lsan_disable != nullptr) {
            __lsan_disable();
        }
        char pattern[] = "/tmp/orvex-odbcini-XXXXXX";
        m_directory = mkdtemp(pattern);
        std::ofstream(m_directory + "/odbc.ini") << contents;
        std::ofstream(m_directory + "/odbcinst.ini") << "";
        setenv("ODBCSYSINI", m_directory.c_str(), 1);
        setenv("ODBCINI", (m_directory + "/odbc.ini").c_str(), 1);
    }
    ~PrivateOdbcIni() {
        unsetenv("ODBCINI");
        unsetenv("ODBCSYSINI");
        std::remove((m_directory + "/odbc.ini").c_str());
        std::remove((m_directory + "/odbcinst.ini").c_str());
        rmdir(m_directory.c_str());
        if (__lsan_enable != nullptr) {
            __lsan_enable();
        }
    }

private:
    std::string m_directory;
};

TEST(ReadOdbcIniSection, ReadsEveryKeyOfTheSectionThroughTheInstaller) {
    ScopedPlatform platform;
    ASSERT_NE(GetProfileStringFunction(), nullptr) << "libodbcinst is installed with unixODBC";
    // The installer's own line limit is 1000 characters.
    const std::string longValue(900, 'x');
    PrivateOdbcIni ini("[Orders]\nDriver=Orvex\nHost=db.example\nUser=Zo\xc3\xab\nLong=" + longValue +
                       "\nAfter=short\n\n[Other]\nHost=elsewhere\n");
    DSIConnSettingRequestMap settings;
    settings[ConnectionSettingsWide("HOST")] = Support::Variant(ConnectionSettingsWide("overwritten"));
    ReadOdbcIniSection(true, ConnectionSettingsWide("Orders"), settings);
    EXPECT_EQ(Setting(settings, "Host"), "db.example");
    EXPECT_EQ(Setting(settings, "User"), "Zo\xc3\xab");
    EXPECT_EQ(Setting(settings, "Long"), longValue);
    EXPECT_EQ(Setting(settings, "After"), "short");
    EXPECT_EQ(Setting(settings, "Driver"), "Orvex");

    DSIConnSettingRequestMap none;
    ReadOdbcIniSection(true, ConnectionSettingsWide("Missing"), none);
    EXPECT_TRUE(none.empty());
}

TEST(ReadProfileSection, GrowsItsBuffersAndNeverReadsUnwrittenText) {
    // A fake installer call that fills the buffer as unixODBC does when text does not fit.
    static std::map<std::string, std::string> s_section;
    static std::vector<int> s_sizes;
    s_section = {{"K1", std::string(10000, 'a')}, {"K2", "b"}};
    s_sizes.clear();
    const ProfileStringFunction fake = [](const char*, const char* key, const char*, char* buffer, int size,
                                          const char*) -> int {
        s_sizes.push_back(size);
        std::string text;
        if (key == nullptr) {
            for (const auto& entry : s_section) {
                text += entry.first + std::string(1, '\0');
            }
        } else {
            text = s_section[key];
        }
        const int copied = std::min<int>(static_cast<int>(text.size()), size - 1);
        std::memcpy(buffer, text.data(), static_cast<size_t>(copied));
        buffer[copied] = '\0';
        return copied;
    };
    DSIConnSettingRequestMap result;
    ReadProfileSection(fake, ConnectionSettingsWide("S"), ConnectionSettingsWide("odbc.ini"), result);
    EXPECT_EQ(Setting(result, "K1"), std::string(10000, 'a'));
    EXPECT_EQ(Setting(result, "K2"), "b");
    // The key list fits at once; K1 needs 16384 bytes, and K2 is read with the grown buffer.
    EXPECT_EQ(s_sizes, (std::vector<int>{4096, 4096, 8192, 16384, 16384}));
}

// A data source that asks for the settings it lacks and answers the dialog as scripted.
class AskingConnection : public TestDataStore::TestConnection {
public:
    AskingConnection() : TestDataStore::TestConnection(nullptr) {}

    void UpdateConnectionSettings(const DSIConnSettingRequestMap& settings,
                                  DSI::DSIConnSettingResponseMap& response) override {
        Ask(settings, response, "HOST", Support::SETTING_REQUIRED, "Host");
        Ask(settings, response, "PORT", Support::SETTING_REQUIRED, "");
        Ask(settings, response, "TIMEOUT", Support::SETTING_OPTIONAL, "");
    }
    bool PromptDialog(DSI::DSIConnSettingResponseMap&, DSIConnSettingRequestMap& settings, void*,
                      bool requiredOnly) override {
        ++prompts;
        lastRequiredOnly = requiredOnly;
        for (const auto& [key, value] : dialogValues) {
            settings[ConnectionSettingsWide(key)] = Support::Variant(ConnectionSettingsWide(value));
        }
        return confirm;
    }

    std::map<std::string, std::string> dialogValues;
    bool confirm = true;
    int prompts = 0;
    bool lastRequiredOnly = false;

private:
    static void Ask(const DSIConnSettingRequestMap& settings, DSI::DSIConnSettingResponseMap& response,
                    const char* key, int32_t kind, const char* label) {
        if (settings.find(ConnectionSettingsWide(key)) != settings.end()) {
            return;
        }
        Support::AutoPtr<Support::ConnectionSetting> setting(new Support::ConnectionSetting(kind));
        setting->SetLabel(ConnectionSettingsWide(label));
        setting->AddValue(Support::Variant(ConnectionSettingsWide("?")));
        response[ConnectionSettingsWide(key)] = std::move(setting);
    }
};

std::string Output(const ConnectionSettings& settings, bool* complete = nullptr, SQLSMALLINT size = 256) {
    std::vector<SQLWCHAR> buffer(static_cast<size_t>(size) + 1, 0);
    SQLSMALLINT length = 0;
    bool truncated = false;
    const bool written = settings.WriteOutConnectionString(truncated, buffer.data(), size, &length);
    if (complete != nullptr) {
        *complete = written;
    }
    return ConnectionSettingsNarrow(orvex_wstring(reinterpret_cast<const char16_t*>(buffer.data())));
}

TEST(ConnectionSettings, OutputStringCarriesOnlyWhatTheApplicationGave) {
    ScopedPlatform platform;
    PrivateOdbcIni ini("[a]\nHost=from-ini\nPWD=ini-secret\n");
    ConnectionSettings settings(ConnectionSettingsWide(" dsn = {a} ; host={x;y}; uid=u;DSN=b"));
    EXPECT_EQ(Setting(settings.GetSettings(), "HOST"), "x;y") << "the connection string wins";
    EXPECT_EQ(Setting(settings.GetSettings(), "PWD"), "ini-secret") << "odbc.ini adds what is missing";
    bool complete = false;
    EXPECT_EQ(Output(settings, &complete), "DSN={a};HOST={x;y};UID=u;");
    EXPECT_TRUE(complete);

    ConnectionSettings connect(ConnectionSettingsWide("a"), ConnectionSettingsWide("u"),
                               ConnectionSettingsWide("p@ss"));
    EXPECT_EQ(Setting(connect.GetSettings(), "PWD"), "p@ss");
    EXPECT_EQ(Output(connect), "") << "SQLConnect's password never reaches an output string";

    EXPECT_THROW(ConnectionSettings(ConnectionSettingsWide("UID=u;PWD=p")), Support::ErrorException);
    ConnectionSettings driverFirst(ConnectionSettingsWide("DRIVER={Orvex};DSN=a"));
    EXPECT_EQ(Setting(driverFirst.GetSettings(), "HOST"), "<absent>") << "no odbc.ini section is read";
}

// "KEY=" names no value: the data source's value of the key stays in force, on either connect road.
TEST(ConnectionSettings, AnEmptyConnectionStringValueLeavesTheDataSourcesValue) {
    ScopedPlatform platform;
    PrivateOdbcIni ini("[a]\nSSL=1\nHost=from-ini\nUID=ini-user\nPWD=ini-secret\nEmptyToo=\n");
    ConnectionSettings settings(ConnectionSettingsWide("DSN=a;SSL=;Host={};UID=u;EmptyToo=;Extra="));
    EXPECT_EQ(Setting(settings.GetSettings(), "SSL"), "1");
    EXPECT_EQ(Setting(settings.GetSettings(), "HOST"), "from-ini");
    EXPECT_EQ(Setting(settings.GetSettings(), "UID"), "u");
    EXPECT_EQ(Setting(settings.GetSettings(), "EmptyToo"), "");
    EXPECT_EQ(Setting(settings.GetSettings(), "Extra"), "");

    ConnectionSettings connect(ConnectionSettingsWide("a"), ConnectionSettingsWide(""),
                               ConnectionSettingsWide(""));
    EXPECT_EQ(Setting(connect.GetSettings(), "UID"), "ini-user");
    EXPECT_EQ(Setting(connect.GetSettings(), "PWD"), "ini-secret");
}

TEST(ConnectionSettings, ResetToDataSourceReloadsANameHoldingSpecialCharacters) {
    ScopedPlatform platform;
    PrivateOdbcIni ini("[a;b}]\nHost=found\n");
    ConnectionSettings settings(ConnectionSettingsWide("DSN={a;b}}};UID=u"));
    EXPECT_EQ(Setting(settings.GetSettings(), "HOST"), "found");
    settings.ResetToDataSource();
    EXPECT_EQ(Setting(settings.GetSettings(), "DSN"), "a;b}");
    EXPECT_EQ(Setting(settings.GetSettings(), "UID"), "<absent>");
    EXPECT_EQ(Setting(settings.GetSettings(), "HOST"), "found");
}

TEST(ConnectionSettings, CompletionPromptsOnlyWhenAllowedAndAble) {
    ScopedPlatform platform;
    PrivateOdbcIni ini("");
    int window = 0;
    const struct {
        const char* name;
        SQLUSMALLINT completion;
        void* window;
        bool confirm;
        const char* result;  // "ok", "no data" or the message key thrown
        int prompts;
    } cases[] = {
        {"no prompt", SQL_DRIVER_NOPROMPT, &window, true, "NotEnoughConnInfoButDriverNoPrompt", 0},
        {"complete", SQL_DRIVER_COMPLETE, &window, true, "ok", 1},
        {"complete, cancelled", SQL_DRIVER_COMPLETE, &window, false, "no data", 1},
        {"prompt always shows the dialog first", SQL_DRIVER_PROMPT, &window, true, "ok", 1},
        {"complete required", SQL_DRIVER_COMPLETE_REQUIRED, &window, true, "ok", 1},
        {"no window: cannot prompt", SQL_DRIVER_COMPLETE, nullptr, true, "NotEnoughConnInfoButDriverNoPrompt",
         0},
        {"bad mode with settings missing", 7, &window, true, "InvalidDriverComplFlag", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AskingConnection connection;
        connection.confirm = c.confirm;
        connection.dialogValues = {{"HOST", "h;1"}, {"PORT", "10000"}};
        ConnectionSettings settings(ConnectionSettingsWide("DRIVER=Orvex"));
        std::string result;
        try {
            result = settings.Complete(connection, c.window, c.completion) == SQL_NO_DATA ? "no data" : "ok";
        } catch (const Support::ErrorException& e) {
            result = ConnectionSettingsNarrow(e.GetMessageKeyOrText());
            if (result == "NotEnoughConnInfoButDriverNoPrompt") {
                ASSERT_EQ(e.GetMessageParams().size(), 1u);
                EXPECT_EQ(ConnectionSettingsNarrow(e.GetMessageParams()[0]), "{[HOST] [PORT]}");
            }
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(connection.prompts, c.prompts);
        if (result == "ok") {
            EXPECT_EQ(connection.lastRequiredOnly, c.completion == SQL_DRIVER_COMPLETE_REQUIRED);
            EXPECT_EQ(Output(settings), "DRIVER=Orvex;HOST={h;1};PORT=10000;");
        }
    }
    // Nothing missing: an unknown mode goes unnoticed.
    AskingConnection connection;
    ConnectionSettings settings(ConnectionSettingsWide("DRIVER=Orvex;HOST=h;PORT=1"));
    EXPECT_EQ(settings.Complete(connection, nullptr, 7), SQL_SUCCESS);
}

TEST(ConnectionSettings, BrowseConnectAsksThenAcceptsOnlyWhatItAsked) {
    ScopedPlatform platform;
    PrivateOdbcIni ini("");
    AskingConnection connection;
    DiagManager diagnostics(nullptr, orvex_wstring(u""), orvex_wstring(u""));
    ConnectionSettings settings(ConnectionSettingsWide("DRIVER=Orvex"));
    settings.UpdateFromDataSource(connection);
    bool complete = true;
    EXPECT_EQ(Output(settings, &complete), "HOST:Host=?;PORT=?;*TIMEOUT=?;");
    EXPECT_FALSE(complete);

    EXPECT_FALSE(settings.MergeBrowseInput(diagnostics, ConnectionSettingsWide("HOST=h")))
        << "PORT is required too";
    EXPECT_FALSE(settings.MergeBrowseInput(diagnostics, ConnectionSettingsWide("HOST=h;PORT=1;COLOR=red")));
    EXPECT_EQ(diagnostics.GetRecordCount(), 1) << "an unasked key is reported";
    EXPECT_TRUE(settings.MergeBrowseInput(diagnostics, ConnectionSettingsWide("HOST=h;PORT=1;TIMEOUT=5")));
    settings.UpdateFromDataSource(connection);
    EXPECT_EQ(Output(settings, &complete), "DRIVER=Orvex;HOST=h;PORT=1;TIMEOUT=5;");
    EXPECT_TRUE(complete);

    // A cut output string is reported, with the full length.
    std::vector<SQLWCHAR> small(8);
    SQLSMALLINT length = 0;
    bool truncated = false;
    settings.WriteOutConnectionString(truncated, small.data(), 8, &length);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(length, 37);

    settings.RemoveCredentials();
    ConnectionSettings withLogin(ConnectionSettingsWide("DRIVER=Orvex;UID=u;PWD={s;cret}"));
    withLogin.RemoveCredentials();
    EXPECT_EQ(Output(withLogin), "DRIVER=Orvex;");
}

}  // namespace
}  // namespace Orvex::ODBC
