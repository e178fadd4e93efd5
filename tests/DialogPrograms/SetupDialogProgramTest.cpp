// The driver's dialogs as applications open them through the Driver Manager with a window: the driver
// starts SetupDialog64 beside itself, which a person answers with X input alone.
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogPrograms/DialogProgramsDisplay.h"
#include "DialogPrograms/PromptApplication.h"
#include "DialogPrograms/SetupDialogPerson.h"
#include "EndToEnd/DriverManagerSession.h"
#include "EndToEnd/PlainLoginSession.h"
#include "SourceTree.h"

namespace Orvex::Testing {
namespace {

std::string SetupDialogFileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string SetupDialogAttributes(const std::string& pair) {
    std::string list = pair;
    list.push_back('\0');
    list.push_back('\0');
    return list;
}

class SetupDialogProgramTest : public ::testing::Test {
protected:
    void SetUp() override { EndToEnd::PrivateOdbcFolder(); }
    static std::filesystem::path UserIni() { return EndToEnd::PrivateOdbcFolder() / "user-odbc.ini"; }
};

// The name first, then Tab along the form: description, server type, host, port, database, mechanism (one
// down: user name and password), user name, password, the save box; Return presses OK.
TEST_F(SetupDialogProgramTest, AddingADataSourceWithAWindowSavesWhatWasTyped) {
    SetupDialogPerson person(kSetupTitle, "SetupDialog64-add",
                             {"type --delay 30 Typed", "key Tab Tab Tab", "type --delay 30 127.0.0.1",
                              "key Tab Tab Tab", "key Down", "key Tab", "type --delay 30 alice", "key Tab",
                              "type --delay 30 secret", "key Tab space", "key Return"});
    const BOOL done = SQLConfigDataSource(kSetupDialogWindow, ODBC_ADD_DSN, "OrvexSpark",
                                          SetupDialogAttributes("DSN=").c_str());
    ASSERT_TRUE(person.Join());
    EXPECT_TRUE(done);
    const std::string ini = SetupDialogFileText(UserIni());
    EXPECT_NE(ini.find("[Typed]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Host=127.0.0.1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("UID=alice"), std::string::npos) << ini;
    EXPECT_NE(ini.find("EncryptedPWD=_"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("secret"), std::string::npos) << ini;
    struct stat info {};
    ASSERT_EQ(stat(UserIni().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);
}

TEST_F(SetupDialogProgramTest, EscapeAddsNothingAndIsNoFailure) {
    const std::string before = SetupDialogFileText(UserIni());
    SetupDialogPerson person(kSetupTitle, "SetupDialog64-escape", {"type --delay 30 Escaped", "key Escape"});
    const BOOL done = SQLConfigDataSource(kSetupDialogWindow, ODBC_ADD_DSN, "OrvexSpark",
                                          SetupDialogAttributes("DSN=").c_str());
    ASSERT_TRUE(person.Join());
    EXPECT_TRUE(done);
    EXPECT_EQ(SetupDialogFileText(UserIni()), before);
}

// The README's data source, written by hand with its password in clear: configured with a window, the
// password field shows it, and saving it enciphered keeps a data source that connects.
TEST_F(SetupDialogProgramTest, AClearPasswordOpensInThePasswordField) {
    const std::filesystem::path users = EndToEnd::PrivateOdbcFolder() / "clear-users";
    std::ofstream(users) << "alice:secret\n";
    EndToEnd::TestServerProcess server({"--auth", "plain", "--users", users.string()});
    std::ofstream(UserIni(), std::ios::app)
        << "[Clear]\nDriver = OrvexSpark\nHost = 127.0.0.1\nPort = " << server.Hs2Port()
        << "\nAuthMech = 3\nThriftTransport = 1\nUID = alice\nPWD = secret\n";
    // The name cannot change here, so the description has the focus; eight Tabs reach the save box.
    SetupDialogPerson person(kSetupTitle, "SetupDialog64-clear-password",
                             {"key Tab Tab Tab Tab Tab Tab Tab Tab", "key space", "key Return"});
    const BOOL done = SQLConfigDataSource(kSetupDialogWindow, ODBC_CONFIG_DSN, "OrvexSpark",
                                          SetupDialogAttributes("DSN=Clear").c_str());
    ASSERT_TRUE(person.Join());
    EXPECT_TRUE(done);
    const std::string ini = SetupDialogFileText(UserIni());
    EXPECT_EQ(ini.find("secret"), std::string::npos) << ini;
    EXPECT_NE(ini.find("EncryptedPWD=_"), std::string::npos) << ini;

    SQLHENV env = SQL_NULL_HANDLE;
    SQLHDBC dbc = SQL_NULL_HANDLE;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    EXPECT_TRUE(SQL_SUCCEEDED(SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>("Clear")), SQL_NTS,
                                         nullptr, 0, nullptr, 0)))
        << EndToEnd::Diagnostics(SQL_HANDLE_DBC, dbc);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// The test server asks for a user and password; the connection string gives the user alone.
class ConnectionPromptTest : public EndToEnd::PlainLoginSession {
protected:
    ConnectionPromptTest() : PlainLoginSession("alice:secret\n") {}

    SQLRETURN Connect() {
        std::string text = "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(m_server->Hs2Port()) +
                           ";AuthMech=3;ThriftTransport=1;UID=alice;";
        SQLCHAR out[1024];
        SQLSMALLINT length = 0;
        return SQLDriverConnect(m_dbc, kSetupDialogWindow, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                out, sizeof out, &length, SQL_DRIVER_COMPLETE);
    }
};

// The name is not editable in the prompt, so the description has the focus; Tab walks past the server
// type, host, port, database, mechanism and user name to the password.
TEST_F(ConnectionPromptTest, TheTypedPasswordConnects) {
    SetupDialogPerson person(kPromptTitle, "SetupDialog64-prompt",
                             {"key Tab Tab Tab Tab Tab Tab Tab", "type --delay 30 secret", "key Return"});
    const SQLRETURN rc = Connect();
    ASSERT_TRUE(person.Join());
    EXPECT_TRUE(SQL_SUCCEEDED(rc)) << EndToEnd::Diagnostics(SQL_HANDLE_DBC, m_dbc);
}

TEST_F(ConnectionPromptTest, CancelEndsTheConnectQuietly) {
    SetupDialogPerson person(kPromptTitle, "SetupDialog64-prompt-cancel", {"key Escape"});
    EXPECT_EQ(Connect(), SQL_NO_DATA);
    EXPECT_TRUE(person.Join());
}

TEST_F(ConnectionPromptTest, NoDisplayIsADialogFailure) {
    const std::string display = DialogProgramsDisplay::Name();
    unsetenv("DISPLAY");
    const SQLRETURN rc = Connect();
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(rc, SQL_ERROR);
    EXPECT_EQ(EndToEnd::Diagnostics(SQL_HANDLE_DBC, m_dbc).substr(0, 5), "IM008");
}

// An application in a process of its own, so that the driver reads the driver-wide settings afresh: they
// turn TLS on for a server that speaks nothing else, and the connection string gives the user alone.
// The prompt then connects as the data source would without it, and the completed string it hands back
// holds no empty keys that would turn TLS off when the application connects with it again.
TEST_F(SetupDialogProgramTest, ThePromptKeepsTheDriverWideTlsAndHandsBackNoEmptyKeys) {
    const std::filesystem::path folder = EndToEnd::PrivateOdbcFolder();
    const std::filesystem::path certificates = folder / "prompt-certs";
    ASSERT_EQ(
        std::system((MakeTestCertsCommand() + " " + certificates.string() + " >/dev/null 2>&1").c_str()), 0);
    const std::filesystem::path users = folder / "tls-users";
    std::ofstream(users) << "alice:secret\n";
    EndToEnd::TestServerProcess server({"--auth", "plain", "--users", users.string(), "--tls-cert",
                                        (certificates / "server.pem").string(), "--tls-key",
                                        (certificates / "server.key").string()});
    const std::filesystem::path registry = folder / "tls-registry.ini";
    std::ofstream(registry) << "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nSSL=1\nTrustedCerts="
                            << (certificates / "ca.pem").string() << "\nDefaultStringColumnLength=280\n";
    SetupDialogPerson person(kPromptTitle, "SetupDialog64-prompt-driver-wide-tls",
                             {"key Tab Tab Tab Tab Tab Tab Tab", "type --delay 30 secret", "key Return"});
    const std::string output =
        RunPromptApplication("DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(server.Hs2Port()) +
                                 ";AuthMech=3;ThriftTransport=1;UID=alice;",
                             SQL_DRIVER_COMPLETE, registry);
    ASSERT_TRUE(person.Join());
    EXPECT_NE(output.find("rc=0\n"), std::string::npos) << output;
    const size_t out = output.find("out=");
    ASSERT_NE(out, std::string::npos) << output;
    const std::string completed = output.substr(out, output.find('\n', out) - out);
    EXPECT_EQ(completed.find("=;"), std::string::npos) << completed;
    EXPECT_EQ(completed.find("={}"), std::string::npos) << completed;
    for (const char* key : {"SSL=", "DefaultStringColumnLength=", "ServiceDiscoveryMode="}) {
        EXPECT_EQ(completed.find(key), std::string::npos) << key << " in " << completed;
    }
}

}  // namespace
}  // namespace Orvex::Testing
