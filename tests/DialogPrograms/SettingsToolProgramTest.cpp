// SettingsTool64 as a person runs it: started alone, on a machine-wide store of the test's own, and driven
// by X input only.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DialogPrograms/DialogProgramsDisplay.h"
#include "DialogPrograms/ProgramRun.h"
#include "EndToEnd/DriverManagerSession.h"

namespace Orvex::Testing {
namespace {

constexpr const char* kSettingsToolTitle = "Orvex Spark ODBC Driver Configuration";
constexpr const char* kSettingsToolKey = "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\n";

class SettingsToolProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/settings-tool-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        std::ofstream(Store()) << kSettingsToolKey
                               << "SparkServerType=3\nAuthMech=3\nThriftTransport=1\nUID=bob\n";
    }
    void TearDown() override { std::system(("rm -rf '" + m_folder + "'").c_str()); }

    std::string Store() const { return m_folder + "/registry.ini"; }

    std::map<std::string, std::string> Environment(bool display = true) const {
        return {{"DISPLAY", display ? DialogProgramsDisplay::Name() : std::string()},
                {"WAYLAND_DISPLAY", ""},
                {"ORVEX_SYSTEM_REGISTRY", Store()},
                {"XDG_DATA_HOME", m_folder},
                {"XDG_STATE_HOME", m_folder},
                {"GSETTINGS_BACKEND", "memory"},
                {"NO_AT_BRIDGE", "1"},
                {"GTK_A11Y", "none"}};
    }

    std::unique_ptr<ProgramRun> Start(const std::vector<std::string>& arguments = {}, bool display = true) {
        return std::make_unique<ProgramRun>(ORVEX_SETTINGS_TOOL, arguments, Environment(display),
                                            m_folder + "/run");
    }

    std::string m_folder;
};

TEST_F(SettingsToolProgramTest, EscapeLeavesTheStoreAsItWas) {
    const std::string before = ProgramRun::ReadWhole(Store());
    auto run = Start();
    const std::string window = DialogProgramsDisplay::WaitForWindow(kSettingsToolTitle);
    ASSERT_FALSE(window.empty()) << run->Err();
    DialogProgramsDisplay::Screenshot(window, "SettingsTool64");
    DialogProgramsDisplay::Keys(window, "key Escape");
    EXPECT_EQ(run->Wait(), 0) << run->Err();
    EXPECT_EQ(ProgramRun::ReadWhole(Store()), before);
}

// The first control has the focus; Tab walks to the user name past the disabled Kerberos fields.
TEST_F(SettingsToolProgramTest, EditsThenReturnAreSaved) {
    auto run = Start();
    const std::string window = DialogProgramsDisplay::WaitForWindow(kSettingsToolTitle);
    ASSERT_FALSE(window.empty()) << run->Err();
    // An entry reached by Tab has its text selected: typing replaces it.
    DialogProgramsDisplay::Keys(window, "key Tab Tab");
    DialogProgramsDisplay::Keys(window, "type --delay 40 alice");
    DialogProgramsDisplay::Keys(window, "key Return");
    EXPECT_EQ(run->Wait(), 1) << run->Err();
    const std::string store = ProgramRun::ReadWhole(Store());
    EXPECT_NE(store.find("UID=alice\n"), std::string::npos) << store;
    // Neither changed nor stored before: left out.
    EXPECT_EQ(store.find("LogLevel="), std::string::npos) << store;
    EXPECT_EQ(store.find("Port="), std::string::npos) << store;
}

// The README's data source names no server type: it connects as the driver's default, Spark Thrift
// Server, also after an OK in the program on a store that names none either.
TEST_F(SettingsToolProgramTest, AnAbsentServerTypeStaysAbsentAndDataSourcesStillConnect) {
    std::ofstream(Store()) << kSettingsToolKey << "AuthMech=3\nThriftTransport=1\n";
    auto run = Start();
    const std::string window = DialogProgramsDisplay::WaitForWindow(kSettingsToolTitle);
    ASSERT_FALSE(window.empty()) << run->Err();
    DialogProgramsDisplay::Keys(window, "key Return");
    EXPECT_EQ(run->Wait(), 1) << run->Err();
    const std::string store = ProgramRun::ReadWhole(Store());
    EXPECT_EQ(store, std::string(kSettingsToolKey) + "AuthMech=3\nThriftTransport=1\n");

    const std::string users = m_folder + "/users";
    std::ofstream(users) << "alice:secret\n";
    EndToEnd::TestServerProcess server({"--auth", "plain", "--users", users});
    // A user file of its own: the other tests read the shared one whole.
    const std::string odbcIni = m_folder + "/odbc.ini";
    std::ofstream(odbcIni) << "[Readme]\nDriver = OrvexSpark\nHost = 127.0.0.1\nPort = " << server.Hs2Port()
                           << "\nAuthMech = 3\nThriftTransport = 1\nUID = alice\nPWD = secret\n";
    EndToEnd::PrivateOdbcFolder();
    std::string output;
    EXPECT_TRUE(EndToEnd::IsqlConnects("Readme", output,
                                       "ODBCINI='" + odbcIni + "' ORVEX_SYSTEM_REGISTRY='" + Store() + "'"))
        << output;
}

// A malformed store is not shown as defaults that OK would write over it.
TEST_F(SettingsToolProgramTest, AStoreThatCannotBeReadIsToldAndEndsWithFour) {
    std::ofstream(Store()) << kSettingsToolKey << "no equals sign on this line\n";
    const std::string before = ProgramRun::ReadWhole(Store());
    auto run = Start();
    const std::string box = DialogProgramsDisplay::WaitForWindow(kSettingsToolTitle);
    ASSERT_FALSE(box.empty()) << run->Err();
    DialogProgramsDisplay::Screenshot(box, "SettingsTool64-store-unreadable");
    DialogProgramsDisplay::Keys(box, "key Return");
    EXPECT_EQ(run->Wait(), 4) << run->Err();
    EXPECT_NE(run->Err().find("The driver-wide settings cannot be read: " + Store() + ":2:"),
              std::string::npos)
        << run->Err();
    EXPECT_EQ(ProgramRun::ReadWhole(Store()), before);
}

TEST_F(SettingsToolProgramTest, AStoreThatCannotBeWrittenShowsAMessageThenExitsWithThree) {
    ASSERT_EQ(mkdir((Store() + ".lock").c_str(), 0755), 0);
    auto run = Start();
    const std::string window = DialogProgramsDisplay::WaitForWindow(kSettingsToolTitle);
    ASSERT_FALSE(window.empty()) << run->Err();
    DialogProgramsDisplay::Keys(window, "key Return");
    const std::string box = DialogProgramsDisplay::WaitForWindow(kSettingsToolTitle, {window});
    ASSERT_FALSE(box.empty());
    DialogProgramsDisplay::Screenshot(box, "SettingsTool64-save-failed");
    DialogProgramsDisplay::Keys(box, "key Return");
    // The dialog opens again on what was typed; Cancel then ends the program.
    const std::string again = DialogProgramsDisplay::WaitForWindow(kSettingsToolTitle, {window, box});
    ASSERT_FALSE(again.empty()) << run->Err();
    DialogProgramsDisplay::Keys(again, "key Escape");
    EXPECT_EQ(run->Wait(), 3) << run->Err();
}

TEST_F(SettingsToolProgramTest, CommandLineAndMissingDisplay) {
    struct CommandCase {
        std::vector<std::string> arguments;
        bool display;
        int exitCode;
        const char* out;
        const char* err;
    };
    const CommandCase cases[] = {
        {{"--help"}, false, 0, "Usage: ", ""},
        {{"--verbose"}, true, 2, "", "unexpected argument \"--verbose\""},
        {{}, false, 255, "", "cannot open a display: none is named (set DISPLAY or give --display)"},
        {{"--display=:97"}, false, 255, "", "cannot open display \":97\""},
    };
    for (const CommandCase& command : cases) {
        SCOPED_TRACE(command.arguments.empty() ? "no display" : command.arguments[0]);
        auto run = Start(command.arguments, command.display);
        EXPECT_EQ(run->Wait(), command.exitCode);
        EXPECT_NE(run->Out().find(command.out), std::string::npos) << run->Out();
        EXPECT_NE(run->Err().find(command.err), std::string::npos) << run->Err();
        if (command.exitCode == 2) {
            EXPECT_NE(run->Err().find("Usage: "), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace Orvex::Testing
