// Settings stored without a value (empty, a braced blank, a text the key cannot take) on every road a
// person edits or uses them: the setup dialog, the connection prompt and SettingsTool64 show what the
// next source gives, an untouched OK leaves the file as it was, byte for byte, and the connection takes
// the next source too. The server speaks only TLS over HTTP at /cliservice and lets alice:secret in, so
// a road that lost SSL, TrustedCerts, HTTPPath or the mechanism does not connect at all.
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DialogPrograms/DialogProgramsDisplay.h"
#include "DialogPrograms/ProgramRun.h"
#include "DialogPrograms/PromptApplication.h"
#include "DialogPrograms/SetupDialogPerson.h"
#include "EndToEnd/DriverManagerSession.h"
#include "SourceTree.h"

namespace Orvex::Testing {
namespace {

constexpr const char* kDriverKey = "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\n";

// One spelling of "no value" for each kind of key.
struct NoValue {
    const char* name;
    const char* text;
    const char* flag;
    const char* number;
};
constexpr NoValue kNoValues[] = {
    {"empty", "", "", ""},
    {"braced blank", "{ }", "{}", "{ }"},
    {"unreadable", "{}", "maybe", "abc"},
};

class SettingsWithoutValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path folder = EndToEnd::PrivateOdbcFolder();
        m_certificates = folder / "no-value-certs";
        ASSERT_EQ(std::system(
                      (MakeTestCertsCommand() + " " + m_certificates.string() + " >/dev/null 2>&1").c_str()),
                  0);
        const std::filesystem::path users = folder / "no-value-users";
        std::ofstream(users) << "alice:secret\n";
        m_server = std::make_unique<EndToEnd::TestServerProcess>(std::vector<std::string>{
            "--transport", "http", "--auth", "plain", "--users", users.string(), "--tls-cert",
            (m_certificates / "server.pem").string(), "--tls-key", (m_certificates / "server.key").string()});
        m_userIniBefore = ProgramRun::ReadWhole(UserIni());
    }
    void TearDown() override {
        std::ofstream(UserIni(), std::ios::trunc) << m_userIniBefore;
        std::filesystem::remove(Registry());
        std::filesystem::remove_all(m_certificates);
    }

    static std::filesystem::path UserIni() { return EndToEnd::PrivateOdbcFolder() / "user-odbc.ini"; }
    // The machine-wide store this process and the programs it starts read.
    static std::filesystem::path Registry() { return EndToEnd::PrivateOdbcFolder() / "system-registry.ini"; }
    std::string TrustedCerts() const { return (m_certificates / "ca.pem").string(); }
    std::string ServerKeys() const {
        return "Driver=OrvexSpark\nHost=127.0.0.1\nPort=" + std::to_string(m_server->Hs2Port()) +
               "\nUID=alice\nPWD=secret\n";
    }

    // Written as the installer writes them, so that a rewrite of the same values would leave the bytes.
    static void WriteUserIni(const std::string& sections) {
        std::ofstream(UserIni(), std::ios::trunc) << sections;
    }

    // isql reading a text column, which it shows as wide as the string length the connection took.
    static void ExpectConnectsWithStringLength(const std::string& target, size_t width) {
        std::string output;
        EXPECT_TRUE(EndToEnd::IsqlConnects(target, output, "", "SELECT 'x'")) << output;
        EXPECT_NE(output.find("| EXPR_1" + std::string(width - 6, ' ') + "|"), std::string::npos) << output;
    }

    std::filesystem::path m_certificates;
    std::unique_ptr<EndToEnd::TestServerProcess> m_server;
    std::string m_userIniBefore;
};

// A data source whose mechanism, TLS switch, trusted certificates, path and string length have no value
// under a driver-wide store that has them all: the setup dialog and the prompt open on the driver-wide
// values, an untouched OK writes nothing, and the data source connects with them. A connection string
// with the same spellings over a data source of its own leaves that data source's values in force.
TEST_F(SettingsWithoutValueTest, TheSetupAndThePromptShowTheNextSourceAndAnUntouchedOkWritesNothing) {
    std::ofstream(Registry()) << kDriverKey << "AuthMech=3\nSSL=1\nTrustedCerts=" << TrustedCerts()
                              << "\nHTTPPath=/cliservice\nDefaultStringColumnLength=280\n";
    for (const NoValue& noValue : kNoValues) {
        SCOPED_TRACE(noValue.name);
        WriteUserIni("[NoValue]\n" + ServerKeys() + "ThriftTransport=2\nAuthMech=" + noValue.number +
                     "\nSSL=" + noValue.flag + "\nTrustedCerts=" + noValue.text + "\nHTTPPath=" +
                     noValue.text + "\nDefaultStringColumnLength=" + noValue.number + "\n\n[OwnValues]\n" +
                     ServerKeys() + "ThriftTransport=2\nAuthMech=3\nSSL=1\nTrustedCerts=" + TrustedCerts() +
                     "\nHTTPPath=/cliservice\nDefaultStringColumnLength=290\n\n");
        const std::string before = ProgramRun::ReadWhole(UserIni());

        SetupDialogPerson setup(kSetupTitle, std::string("SetupDialog64-no-value-") + noValue.flag,
                                {"key Return"});
        EXPECT_TRUE(
            SQLConfigDataSource(kSetupDialogWindow, ODBC_CONFIG_DSN, "OrvexSpark", "DSN=NoValue\0\0"));
        ASSERT_TRUE(setup.Join());
        EXPECT_EQ(ProgramRun::ReadWhole(UserIni()), before);
        ExpectConnectsWithStringLength("NoValue", 280);

        SetupDialogPerson prompt(kPromptTitle, std::string("SetupDialog64-no-value-prompt-") + noValue.flag,
                                 {"key Return"});
        const std::string output = RunPromptApplication("DSN=NoValue", SQL_DRIVER_PROMPT, Registry());
        ASSERT_TRUE(prompt.Join());
        EXPECT_NE(output.find("rc=0\n"), std::string::npos) << output;
        EXPECT_EQ(ProgramRun::ReadWhole(UserIni()), before);

        ExpectConnectsWithStringLength(std::string("-k 'DSN=OwnValues;AuthMech=") + noValue.number +
                                           ";SSL=" + noValue.flag + ";TrustedCerts=" + noValue.text +
                                           ";HTTPPath=" + noValue.text +
                                           ";DefaultStringColumnLength=" + noValue.number + "'",
                                       290);
    }
}

// The machine-wide store itself holds the keys without a value, beside the TLS and HTTP a data source
// of the mechanism alone connects with: SettingsTool64, OK untouched, keeps the store as it was, and the
// data source takes the product's string length.
TEST_F(SettingsWithoutValueTest, SettingsToolKeepsTheStoreAndTheConnectionTakesTheDefaults) {
    WriteUserIni("[Mechanism]\n" + ServerKeys() + "AuthMech=3\n\n");
    for (const NoValue& noValue : kNoValues) {
        SCOPED_TRACE(noValue.name);
        std::ofstream(Registry(), std::ios::trunc)
            << kDriverKey << "AuthMech=" << noValue.number
            << "\nThriftTransport=2\nSSL=1\nTrustedCerts=" << TrustedCerts()
            << "\nHTTPPath=/cliservice\nDefaultStringColumnLength=" << noValue.number
            << "\nRowsFetchedPerBlock=" << noValue.number << "\nUseNativeQuery=" << noValue.flag
            << "\nDelegationUID=" << noValue.text << "\n";
        const std::string before = ProgramRun::ReadWhole(Registry());
        const std::string stem = (EndToEnd::PrivateOdbcFolder() / "no-value-tool").string();
        ProgramRun run(ORVEX_SETTINGS_TOOL, {},
                       {{"DISPLAY", DialogProgramsDisplay::Name()},
                        {"ORVEX_SYSTEM_REGISTRY", Registry().string()},
                        {"XDG_DATA_HOME", EndToEnd::PrivateOdbcFolder().string()}},
                       stem);
        const std::string window =
            DialogProgramsDisplay::WaitForWindow("Orvex Spark ODBC Driver Configuration");
        ASSERT_FALSE(window.empty()) << run.Err();
        DialogProgramsDisplay::Screenshot(window, std::string("SettingsTool64-no-value-") + noValue.flag);
        DialogProgramsDisplay::Keys(window, "key Return");
        EXPECT_EQ(run.Wait(), 1) << run.Err();
        EXPECT_EQ(ProgramRun::ReadWhole(Registry()), before);
        ExpectConnectsWithStringLength("Mechanism", 255);
    }
}

// A host given empty is asked for as an absent one: the completing prompt opens, and what the person
// types there connects.
TEST_F(SettingsWithoutValueTest, AnEmptyHostIsPromptedFor) {
    std::ofstream(Registry()) << kDriverKey << "SSL=1\nTrustedCerts=" << TrustedCerts()
                              << "\nHTTPPath=/cliservice\n";
    const struct {
        const NoValue& noValue;
        int completion;
    } cases[] = {{kNoValues[0], SQL_DRIVER_COMPLETE}, {kNoValues[1], SQL_DRIVER_COMPLETE_REQUIRED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.noValue.name) + ", completion " + std::to_string(c.completion));
        // Completing all, the prompt opens on the description, two Tabs before the host; completing the
        // required settings alone, on the one field it asks for.
        const bool all = c.completion == SQL_DRIVER_COMPLETE;
        SetupDialogPerson prompt(
            kPromptTitle, "SetupDialog64-empty-host",
            {all ? "key Tab Tab" : "key End", "type --delay 30 127.0.0.1", "key Return"});
        const std::string output =
            RunPromptApplication(std::string("DRIVER={OrvexSpark};HOST=") + c.noValue.text +
                                     ";PORT=" + std::to_string(m_server->Hs2Port()) +
                                     ";AuthMech=3;ThriftTransport=2;UID=alice;PWD=secret",
                                 c.completion, Registry());
        ASSERT_TRUE(prompt.Join()) << output;
        EXPECT_NE(output.find("rc=0\n"), std::string::npos) << output;
        EXPECT_NE(output.find("HOST=127.0.0.1"), std::string::npos) << output;
    }
}

// A password given empty is asked for where the application lets the driver ask: completing the
// required settings alone, the prompt opens with the host focused, three Tabs before the password, and
// what the person types there connects; completing all, the prompt opens too (and its cancel is the
// application's no-data).
TEST_F(SettingsWithoutValueTest, AnEmptyPasswordIsPromptedFor) {
    std::ofstream(Registry()) << kDriverKey << "SSL=1\nTrustedCerts=" << TrustedCerts()
                              << "\nHTTPPath=/cliservice\n";
    const std::string request =
        "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(m_server->Hs2Port()) +
        ";AuthMech=3;ThriftTransport=2;UID=alice;PWD=";
    {
        SetupDialogPerson prompt(kPromptTitle, "SetupDialog64-empty-password",
                                 {"key Tab Tab Tab", "type --delay 30 secret", "key Return"});
        const std::string output = RunPromptApplication(request, SQL_DRIVER_COMPLETE_REQUIRED, Registry());
        ASSERT_TRUE(prompt.Join()) << output;
        EXPECT_NE(output.find("rc=0\n"), std::string::npos) << output;
    }
    SetupDialogPerson prompt(kPromptTitle, "SetupDialog64-empty-password-all", {"key Escape"});
    const std::string output = RunPromptApplication(request, SQL_DRIVER_COMPLETE, Registry());
    ASSERT_TRUE(prompt.Join()) << output;
    EXPECT_NE(output.find("rc=100\n"), std::string::npos) << output;
}

}  // namespace
}  // namespace Orvex::Testing
