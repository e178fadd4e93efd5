#include "ConfigTool/SettingsTool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConfigTool/DriverConfigurationDialog.h"
#include "ConfigTool/DriverConfigurationSettings.h"
#include "ConfigTool/DriverHttpPropertySet.h"
#include "ConfigTool/DriverRegistryKey.h"
#include "ConfigTool/DriverServerSidePropertySet.h"
#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/Registry.h"
#include "Platform/ScriptedDialogHost.h"
#include "Support/ErrorException.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::ConfigTool {
namespace {

using Platform::Testing::ScriptedDialogHost;
using Support::orvex_wstring;
using Values = std::map<std::string, std::string>;

orvex_wstring SettingsToolWide(const std::string& text) {
    return orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

std::string DriverKeyPathText() {
    return DriverSupport::DSProductHelper::GetDriverRegistryPath().GetAsEncodedString(Support::ENC_UTF8);
}

// A product setting for the test's span.
class ScopedProductSetting {
public:
    ScopedProductSetting(const char* key, const char16_t* value)
        : m_key(key), m_previous(DriverSupport::DSProductHelper::GetProductSetting(key)) {
        DriverSupport::DSProductHelper::SetProductSetting(
            m_key, value != nullptr ? orvex_wstring(value) : orvex_wstring());
    }
    ~ScopedProductSetting() { DriverSupport::DSProductHelper::SetProductSetting(m_key, m_previous); }
    ScopedProductSetting(const ScopedProductSetting&) = delete;
    ScopedProductSetting& operator=(const ScopedProductSetting&) = delete;

private:
    std::string m_key;
    orvex_wstring m_previous;
};

// The driver-wide settings over a machine-wide store of the test's own.
class SettingsToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SparkODBC::QuarnUtils::InitializeSettingReader(); }

    void WriteStore(const Values& values) {
        std::string text = "[" + DriverKeyPathText() + "]\n";
        for (const auto& [name, data] : values) {
            text += name + "=" + data + "\n";
        }
        m_registry.WriteSystem(text);
    }

    Values StoreValues() const {
        Values values;
        const Platform::Registry store(m_registry.SystemPath(), Platform::RegistryHive::LocalMachine);
        for (const Platform::Registry::Value& value : store.GetValues(DriverKeyPathText())) {
            values[value.name] = value.data;
        }
        return values;
    }

    // The store's values as the program reads them at start.
    Support::DSIConnSettingRequestMap StoreSettings() const {
        Support::DSIConnSettingRequestMap settings;
        for (const auto& [name, data] : StoreValues()) {
            settings[SettingsToolWide(name)] = Support::Variant(SettingsToolWide(data));
        }
        return settings;
    }

    // Makes every change of the store fail as it would for a user who may not write it (as root, whom
    // permissions do not stop, by a directory where the store's lock file goes).
    void BlockStore() {
        const std::string lock = m_registry.SystemPath() + ".lock";
        unlink(lock.c_str());
        ASSERT_EQ(mkdir(lock.c_str(), 0755), 0);
    }

    Support::TemporaryRegistry m_registry;
    SparkODBC::Testing::LogLineRecorder m_log;
    DriverRegistryKey m_key;
    DriverServerSidePropertySet m_serverSide{m_key};
    DriverHttpPropertySet m_http{m_key};
    DriverConfigurationSettings m_settings{m_key, m_serverSide, m_http, m_log};
};

TEST_F(SettingsToolTest, DataSourceKeysNeverReachTheDriverKeyInAnyLetterCase) {
    struct KeyCase {
        const char* key;
        bool written;
    };
    const KeyCase cases[] = {
        {"DSN", false},           {"dsn", false},          {"Driver", false},
        {"DRIVER", false},        {"description", false},  {"HOST", false},
        {"port", false},          {"SCHEMA", false},       {"servicediscoverymode", false},
        {"DelegationUid", false}, {"AuthMech", true},      {"UID", true},
        {"ZKNamespace", true},    {"SSP_hive.mode", true},
    };
    for (const KeyCase& keyCase : cases) {
        SCOPED_TRACE(keyCase.key);
        m_settings.SaveDriverSetting(keyCase.key, orvex_wstring(u"v"));
        EXPECT_EQ(StoreValues().count(keyCase.key), keyCase.written ? 1U : 0U);
    }
}

TEST_F(SettingsToolTest, ZooKeeperNamespaceIsNotWrittenWhileDiscoveryIsSuppressed) {
    for (const bool suppressed : {true, false}) {
        SCOPED_TRACE(suppressed ? "suppressed" : "offered");
        const ScopedProductSetting setting("supress-service-discovery", suppressed ? u"1" : u"0");
        m_settings.SaveDriverSetting("zknamespace", orvex_wstring(u"hiveserver2"));
        EXPECT_EQ(StoreValues().count("zknamespace"), suppressed ? 0U : 1U);
    }
}

// The saved password follows the save box: written enciphered while it is checked, deleted when the box
// is clear and the field empty, and otherwise left as it was.
TEST_F(SettingsToolTest, StoredPasswordFollowsTheSaveBox) {
    orvex_wstring stored(u"old");
    SparkODBC::QuarnUtils::EncryptPassword(stored);
    const std::string old = stored.GetAsEncodedString(Support::ENC_UTF8);
    struct PasswordCase {
        bool save;
        const char16_t* password;
        const char* expected;
    };
    const PasswordCase cases[] = {
        {true, u"s3cret", "s3cret"}, {false, u"typed", "old"}, {false, u"", nullptr}};
    for (const PasswordCase& passwordCase : cases) {
        SCOPED_TRACE(std::to_string(passwordCase.save) + " " + std::to_string(*passwordCase.password));
        WriteStore({{"EncryptedPWD", old}});
        m_settings.SetSparkServerType(orvex_wstring(u"3"));
        m_settings.SetAuthMech(orvex_wstring(u"3"));
        m_settings.SetUID(orvex_wstring(u"alice"));
        m_settings.SetPassword(orvex_wstring(passwordCase.password));
        m_settings.SetSavePassword(passwordCase.save);
        m_log.Clear();
        m_settings.Save();
        const Values values = StoreValues();
        auto found = values.find("EncryptedPWD");
        if (passwordCase.expected == nullptr) {
            EXPECT_EQ(found, values.end());
            continue;
        }
        ASSERT_NE(found, values.end());
        std::string clear = found->second;
        ASSERT_TRUE(SparkODBC::QuarnUtils::DecryptPassword(clear));
        EXPECT_EQ(clear, passwordCase.expected);
        EXPECT_EQ(values.count("PWD"), 0U);
        // Every local account can read the machine-wide store: writing a password there is said so.
        EXPECT_EQ(m_log.Texts(Support::LOG_WARNING, "SaveDriverSetting").size(), passwordCase.save ? 1U : 0U);
    }
}

TEST_F(SettingsToolTest, SaveDeletesRemovedServerSidePropertiesAndKeepsThePort) {
    WriteStore({{"SSP_a", "1"}, {"SSP_b", "2"}, {"Port", "10001"}, {"SparkServerType", "3"}});
    m_settings.LoadDriverWideSettings(StoreSettings());
    auto& entries = m_settings.GetServerSidePropertySet().GetEntries();
    ASSERT_EQ(entries.size(), 2U);
    entries.erase(orvex_wstring(u"a"));
    entries[orvex_wstring(u"c")] = orvex_wstring(u"3");
    m_settings.SetSparkServerType(orvex_wstring(u"1"));
    m_settings.SetPort(orvex_wstring(u"20000"));
    m_settings.Save();
    const Values values = StoreValues();
    EXPECT_EQ(values.count("SSP_a"), 0U);
    EXPECT_EQ(values.at("SSP_b"), "2");
    EXPECT_EQ(values.at("SSP_c"), "3");
    EXPECT_EQ(values.at("SparkServerType"), "1");
    EXPECT_EQ(values.at("Port"), "10001");
}

TEST_F(SettingsToolTest, LoadReadsTheDriverKeyAndTakesGetTablesWithQueryFromTheProduct) {
    struct LoadCase {
        const char* stored;
        const char16_t* productFlag;
        const char* expected;
    };
    const LoadCase cases[] = {
        {nullptr, nullptr, "0"}, {nullptr, u"1", "1"}, {"0", u"1", "0"}, {"1", u"0", "1"}};
    for (const LoadCase& loadCase : cases) {
        SCOPED_TRACE(std::string(loadCase.stored != nullptr ? loadCase.stored : "absent"));
        const ScopedProductSetting flag("get-tbls-with-query", loadCase.productFlag);
        Values values = {{"authmech", "3"}, {"Host", "ignored"}, {"EncryptedPWD", "_not-a-cipher-text"}};
        if (loadCase.stored != nullptr) {
            values["GetTablesWithQuery"] = loadCase.stored;
        }
        WriteStore(values);
        m_settings.LoadDriverWideSettings(StoreSettings());
        EXPECT_EQ(m_settings.GetGetTablesWithQuery().GetAsEncodedString(Support::ENC_UTF8),
                  loadCase.expected);
        EXPECT_EQ(m_settings.GetAuthMech().GetAsEncodedString(Support::ENC_UTF8), "3");
        EXPECT_TRUE(m_settings.GetHost().IsNull());
        EXPECT_TRUE(m_settings.GetPassword().IsNull());
        // Absent: its default.
        EXPECT_EQ(m_settings.GetKrbRealm().GetAsEncodedString(Support::ENC_UTF8), "");
    }
}

TEST_F(SettingsToolTest, DeleteIgnoresOnlyAnAbsentValueOrKeyAndAlwaysCloses) {
    m_key.DeleteValue("LogPath");
    EXPECT_FALSE(m_key.IsOpen());
    WriteStore({{"LogLevel", "4"}});
    m_key.DeleteValue("LogPath");
    m_key.DeleteValue("loglevel");
    EXPECT_FALSE(m_key.IsOpen());
    EXPECT_TRUE(StoreValues().empty());
    WriteStore({{"LogLevel", "4"}});
    BlockStore();
    try {
        m_key.DeleteValue("LogLevel");
        ADD_FAILURE() << "no error";
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(static_cast<int>(error.GetDiagState()), 63);
        EXPECT_EQ(error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8), "Is a directory");
    }
    EXPECT_FALSE(m_key.IsOpen());
    EXPECT_EQ(StoreValues().count("LogLevel"), 1U);
}

// The whole program on the scripted host: what the dialog's answer does to the store and the exit code.
class SettingsToolRunTest : public SettingsToolTest {
protected:
    // The button, after choosing the server type's entry when one is given.
    void Answer(int button, int serverType = -1) {
        m_host.SetScript(
            DriverSupport::DSDialogTemplates::DRIVER_CONFIGURATION,
            [button, serverType](Platform::DialogWindow& window) {
                EXPECT_EQ(window.GetCaption().substr(window.GetCaption().size() - 13), u"Configuration");
                if (serverType >= 0) {
                    ASSERT_TRUE(window.UserSelect(Quarn::QuarnMainDialogIds::SERVER_TYPE, serverType));
                }
                ASSERT_TRUE(window.UserClick(button));
            });
    }

    ScriptedDialogHost m_host;
};

TEST_F(SettingsToolRunTest, CancelWritesNothing) {
    Answer(Platform::IDCANCEL);
    EXPECT_EQ(SettingsTool::Run(), 0);
    EXPECT_TRUE(StoreValues().empty());
}

// An absent key shows the driver's own default; OK writes what the store held and what the user changed.
TEST_F(SettingsToolRunTest, OkWritesOnlyWhatWasPresentOrChanged) {
    const struct {
        const char* name;
        Values stored;
        int serverType;
        Values saved;
    } cases[] = {
        {"nothing stored, nothing changed", {}, -1, {}},
        {"the default chosen again", {}, 2, {}},
        {"SharkServer chosen", {}, 0, {{"SparkServerType", "1"}}},
        {"stored values kept",
         {{"SparkServerType", "2"}, {"AuthMech", "3"}, {"ThriftTransport", "1"}, {"LogLevel", "LOG_TRACE"}},
         -1,
         {{"SparkServerType", "2"}, {"AuthMech", "3"}, {"ThriftTransport", "1"}, {"LogLevel", "LOG_TRACE"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStore(c.stored);
        // The program's steps, over a fresh reading of the store: the program's own reading is made once
        // per process.
        DriverRegistryKey key;
        DriverServerSidePropertySet serverSide(key);
        DriverHttpPropertySet http(key);
        DriverConfigurationSettings settings(key, serverSide, http, m_log);
        settings.LoadDriverWideSettings(StoreSettings());
        Answer(Platform::IDOK, c.serverType);
        DriverConfigurationDialog dialog(settings);
        ASSERT_EQ(dialog.Show(nullptr), 1);
        settings.Save();
        EXPECT_EQ(StoreValues(), c.saved);
        EXPECT_TRUE(m_host.Messages().empty());
    }
}

// The failure names the store and its reason; the dialog then opens again on what was chosen, and a
// cancel ends the program with its own code.
TEST_F(SettingsToolRunTest, AStoreThatCannotBeWrittenIsShownKeepsWhatWasTypedAndEndsWithItsOwnCode) {
    int shown = 0;
    std::u16string reopenedServerType;
    m_host.SetScript(DriverSupport::DSDialogTemplates::DRIVER_CONFIGURATION,
                     [&](Platform::DialogWindow& window) {
                         if (++shown == 1) {
                             ASSERT_TRUE(window.UserSelect(Quarn::QuarnMainDialogIds::SERVER_TYPE, 1));
                             ASSERT_TRUE(window.UserClick(Platform::IDOK));
                         } else {
                             reopenedServerType = window.GetItemText(Quarn::QuarnMainDialogIds::SERVER_TYPE);
                             ASSERT_TRUE(window.UserClick(Platform::IDCANCEL));
                         }
                     });
    BlockStore();
    EXPECT_EQ(SettingsTool::Run(), SettingsTool::SAVE_FAILED);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Support::orvex_wstring(reopenedServerType).GetAsEncodedString(Support::ENC_UTF8),
              "SharkServer2 (Shark 0.9.*)");
    const std::vector<ScriptedDialogHost::ShownMessage> messages = m_host.Messages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(
        Support::orvex_wstring(messages[0].text).GetAsEncodedString(Support::ENC_UTF8),
        "The driver-wide settings could not be saved to " + m_registry.SystemPath() +
            ": Is a directory\n\nWhat you typed is kept: mend the cause and press OK again, or Cancel.");
}

}  // namespace
}  // namespace Orvex::ConfigTool
