// Data sources set up through the installer's SQLConfigDataSource, which loads the driver library as the
// driver's Setup and calls its ConfigDSN, then used through the Driver Manager and isql.
#include <dlfcn.h>
#include <odbcinst.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/DriverManagerSession.h"
#include "ScopedEnvironmentVariable.h"
#include "SourceTree.h"

namespace Orvex::EndToEnd {
namespace {

// An installer attribute list: each pair ended by a NUL, the list by one more.
std::string AttributeList(std::initializer_list<std::string> pairs) {
    std::string list;
    for (const std::string& pair : pairs) {
        list += pair;
        list.push_back('\0');
    }
    list.push_back('\0');
    return list;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::filesystem::path UserIni() {
    return PrivateOdbcFolder() / "user-odbc.ini";
}

std::filesystem::path SystemIni() {
    return PrivateOdbcFolder() / "odbc.ini";
}

struct InstallerOutcome {
    bool done;
    DWORD code;
    std::string message;
};

// The installer's first error of the call, or code 0.
InstallerOutcome LastOutcome(bool done) {
    InstallerOutcome outcome{done, 0, std::string()};
    char message[SQL_MAX_MESSAGE_LENGTH] = {};
    WORD length = 0;
    if (SQLInstallerError(1, &outcome.code, message, sizeof message, &length) != SQL_SUCCESS) {
        outcome.code = 0;
    }
    outcome.message = message;
    return outcome;
}

InstallerOutcome Configure(WORD request, const std::string& list) {
    PrivateOdbcFolder();
    return LastOutcome(SQLConfigDataSource(nullptr, request, "OrvexSpark", list.c_str()) != 0);
}

// The value of key in the data source's section of an ini file's text; "<none>" when absent.
std::string IniValue(const std::string& text, const std::string& section, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
        } else if (inside && line.compare(0, key.size(), key) == 0) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos && line.find_last_not_of(' ', equals - 1) + 1 == key.size()) {
                const size_t value = line.find_first_not_of(' ', equals + 1);
                return value == std::string::npos ? std::string() : line.substr(value);
            }
        }
    }
    return "<none>";
}

// The test server over HTTP and TLS only, letting alice:secret in, its certificates in a folder of
// their own that goes with it.
class TlsHttpServer {
public:
    TlsHttpServer() : m_certificates(MakeCertificates()), m_server(Arguments(m_certificates)) {}
    ~TlsHttpServer() { std::filesystem::remove_all(m_certificates); }
    TlsHttpServer(const TlsHttpServer&) = delete;
    TlsHttpServer& operator=(const TlsHttpServer&) = delete;

    const TestServerProcess& Server() const { return m_server; }
    // Holds ca.pem, the authority the server's certificate comes from.
    const std::string& Certificates() const { return m_certificates; }

private:
    static std::string MakeCertificates() {
        char pattern[] = "/tmp/orvex-e2e-certs-XXXXXX";
        if (mkdtemp(pattern) == nullptr ||
            std::system((Testing::MakeTestCertsCommand() + " " + pattern + " >/dev/null").c_str()) != 0) {
            throw std::runtime_error("cannot make the test certificates");
        }
        return pattern;
    }
    static std::vector<std::string> Arguments(const std::string& certificates) {
        const std::filesystem::path users = PrivateOdbcFolder() / "tls-http-users";
        std::ofstream(users) << "alice:secret\n";
        return {"--transport", "http",
                "--auth",      "plain",
                "--users",     users.string(),
                "--tls-cert",  certificates + "/server.pem",
                "--tls-key",   certificates + "/server.key"};
    }

    std::string m_certificates;
    TestServerProcess m_server;
};

class ConfigDataSource : public ::testing::Test {
protected:
    void SetUp() override {
        PrivateOdbcFolder();
        // The system file of ODBCSYSINI, kept apart from the user's.
        std::ofstream(SystemIni()) << "";
        std::ofstream(UserIni()) << "";
    }
};

TEST_F(ConfigDataSource, AddsConfiguresAndRemovesInTheFileOfTheMode) {
    const struct {
        WORD add, configure, remove;
        std::filesystem::path written, other;
    } forms[] = {
        {ODBC_ADD_DSN, ODBC_CONFIG_DSN, ODBC_REMOVE_DSN, UserIni(), SystemIni()},
        {ODBC_ADD_SYS_DSN, ODBC_CONFIG_SYS_DSN, ODBC_REMOVE_SYS_DSN, SystemIni(), UserIni()},
    };
    for (const auto& form : forms) {
        // Repeated in one process: the installer loads and unloads the library on every call.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(form.written.string() + " round " + std::to_string(round));
            InstallerOutcome outcome = Configure(
                form.add,
                AttributeList({"DSN=Set", "Host=db.example", "Port=10001", "AuthMech=3", "ThriftTransport=1",
                               "UID=alice", "PWD=secret", "SSP_mapred.queue=etl"}));
            ASSERT_TRUE(outcome.done) << outcome.message;
            std::string text = FileText(form.written);
            EXPECT_EQ(IniValue(text, "Set", "Driver"), "OrvexSpark");
            EXPECT_EQ(IniValue(text, "Set", "Host"), "db.example");
            EXPECT_EQ(IniValue(text, "Set", "Port"), "10001");
            EXPECT_EQ(IniValue(text, "Set", "UID"), "alice");
            EXPECT_EQ(IniValue(text, "Set", "PWD"), "<none>");
            EXPECT_EQ(IniValue(text, "Set", "EncryptedPWD").substr(0, 1), "_");
            EXPECT_EQ(IniValue(text, "Set", "SSP_mapred.queue"), "etl");
            EXPECT_EQ(FileText(form.other), "");

            // The name may stand anywhere in the list, in any case.
            outcome = Configure(form.configure, AttributeList({"host=db2.example", "dsn=Set"}));
            ASSERT_TRUE(outcome.done) << outcome.message;
            text = FileText(form.written);
            EXPECT_EQ(IniValue(text, "Set", "Host"), "db2.example");
            EXPECT_EQ(IniValue(text, "Set", "UID"), "alice");
            EXPECT_EQ(IniValue(text, "Set", "SSP_mapred.queue"), "etl");
            EXPECT_EQ(IniValue(text, "Set", "EncryptedPWD").substr(0, 1), "_");

            outcome = Configure(form.remove, AttributeList({"DSN=Set"}));
            ASSERT_TRUE(outcome.done) << outcome.message;
            EXPECT_EQ(FileText(form.written).find("[Set]"), std::string::npos);
        }
    }
}

TEST_F(ConfigDataSource, RefusedListsNameTheirFaultAndWriteNothing) {
    ASSERT_TRUE(Configure(ODBC_ADD_DSN, AttributeList({"DSN=Existing", "Host=h"})).done);
    const std::string longName(33, 'n');
    std::string eAcute17;
    for (int i = 0; i < 17; ++i) {
        eAcute17 += "\xc3\xa9";
    }
    const struct {
        WORD request;
        std::string list;
        DWORD code;
        const char* message;
    } cases[] = {
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Hots=h"}), 8,
         "Invalid keyword-value pairs. (unknown key Hots)"},
        {ODBC_ADD_DSN, AttributeList({"Host=h"}), 8, "Invalid keyword-value pairs. (no DSN)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=a", "HOST=b"}), 8,
         "Invalid keyword-value pairs. (HOST is given twice)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host"}), 8,
         "Invalid keyword-value pairs. (pair 2 has no \"=\")"},
        {ODBC_ADD_DSN, AttributeList({"DSN=" + longName, "Host=h"}), 8,
         "Invalid keyword-value pairs. (DSN is longer than 32 bytes)"},
        // Within 32 characters, past the Driver Manager's 32 bytes.
        {ODBC_ADD_DSN, AttributeList({"DSN=" + eAcute17, "Host=h"}), 8,
         "Invalid keyword-value pairs. (DSN is longer than 32 bytes)"},
        // The Driver Manager would store these trimmed, and every later write would miss the section.
        {ODBC_ADD_DSN, AttributeList({"DSN= x ", "Host=h"}), 8,
         "Invalid keyword-value pairs. (DSN begins or ends with a blank)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=trailing ", "Host=h"}), 8,
         "Invalid keyword-value pairs. (DSN begins or ends with a blank)"},
        {ODBC_CONFIG_DSN, AttributeList({"DSN=Existing\t", "Host=h"}), 8,
         "Invalid keyword-value pairs. (DSN begins or ends with a blank)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=h", "Schema=" + std::string(261, 's')}), 8,
         "Invalid keyword-value pairs. (Schema is longer than 260 characters)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=" + std::string(995, 'h')}), 8,
         "Invalid keyword-value pairs. (Host does not fit on one odbc.ini line)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=a\nPWD=b"}), 8,
         "Invalid keyword-value pairs. (Host holds a line break)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=a\rb"}), 8,
         "Invalid keyword-value pairs. (Host holds a line break)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=caf\xe9"}), 8,
         "Invalid keyword-value pairs. (the value of Host is not valid UTF-8)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "", "Host=h"}), 8,
         "Invalid keyword-value pairs. (required and empty: Host)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=a;b", "Host=h"}), 8,
         "Invalid keyword-value pairs. (DSN holds one of []{}(),;?*=!@\\)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host="}), 8,
         "Invalid keyword-value pairs. (required and empty: Host)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=h", "Port=70000"}), 8,
         "Invalid keyword-value pairs. (Port must be a number from 1 to 65535)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=h", "SparkServerType=4"}), 8,
         "Invalid keyword-value pairs. (SparkServerType must be a number from 1 to 3)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=h", "SSL=yes"}), 8,
         "Invalid keyword-value pairs. (SSL must be 0 or 1)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=h", "Driver=Other"}), 8,
         "Invalid keyword-value pairs. (unknown key Driver)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=n", "Host=h", "AuthMech=1", "KrbHostFQDN=h"}), 8,
         "Invalid keyword-value pairs. (required and empty: KrbServiceName)"},
        {ODBC_ADD_DSN, AttributeList({"DSN=Existing", "Host=h"}), 11,
         "Request failed. (the data source Existing exists already)"},
        {ODBC_CONFIG_DSN, AttributeList({"DSN=Missing", "Host=h"}), 11,
         "Request failed. (there is no data source Missing)"},
        {7, AttributeList({"DSN=n", "Host=h"}), 5, "Invalid type of request."},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.message);
        const std::string user = FileText(UserIni());
        const std::string system = FileText(SystemIni());
        const InstallerOutcome outcome = Configure(refused.request, refused.list);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.code, refused.code);
        EXPECT_EQ(outcome.message, refused.message);
        EXPECT_EQ(FileText(UserIni()), user);
        EXPECT_EQ(FileText(SystemIni()), system);
    }
}

// The logging values are driver-wide: setting up a data source leaves them as they are.
// The Driver Manager trims every character isspace() takes from the ends of a section name it reads:
// such a name is refused, and nothing is written under it or under its trimmed twin.
TEST_F(ConfigDataSource, NamesTheDriverManagerWouldTrimAreRefused) {
    for (const char blank : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        SCOPED_TRACE(static_cast<int>(blank));
        for (const std::string& name : {"vt" + std::string(1, blank), std::string(1, blank) + "vt"}) {
            const InstallerOutcome outcome =
                Configure(ODBC_ADD_DSN, AttributeList({"DSN=" + name, "Host=h"}));
            EXPECT_FALSE(outcome.done);
            EXPECT_NE(outcome.code, 0U);
            EXPECT_EQ(FileText(UserIni()), "");
        }
    }
}

// A driver-wide store that cannot be read stops both the setup and the driver with its reason: neither
// goes on with defaults that would drop what the administrator set there (TLS among it). The user's
// store stops them as the machine-wide one does.
TEST_F(ConfigDataSource, AMalformedDriverWideStoreIsNamedWithItsLine) {
    for (const char* file : {"system-registry.ini", "user-registry.ini"}) {
        SCOPED_TRACE(file);
        const std::filesystem::path registry = PrivateOdbcFolder() / file;
        std::ofstream(registry) << "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nSSL 1\n";
        const std::string reason = "The driver-wide settings cannot be read: " + registry.string() + ":2:";
        const std::string stored = "[Malformed]\nDriver = OrvexSpark\nHost = 127.0.0.1\nPort = 1\n";
        std::ofstream(UserIni()) << stored;
        for (const auto& [request, name] :
             {std::pair<WORD, const char*>{ODBC_ADD_DSN, "Added"}, {ODBC_CONFIG_DSN, "Malformed"}}) {
            SCOPED_TRACE(request);
            const InstallerOutcome outcome =
                Configure(request, AttributeList({std::string("DSN=") + name, "Host=h"}));
            EXPECT_FALSE(outcome.done);
            EXPECT_EQ(outcome.code, static_cast<DWORD>(ODBC_ERROR_REQUEST_FAILED));
            EXPECT_EQ(outcome.message.rfind(reason, 0), 0U) << outcome.message;
        }
        EXPECT_EQ(FileText(UserIni()), stored);
        std::string output;
        EXPECT_FALSE(IsqlConnects("Malformed", output));
        EXPECT_NE(output.find(reason), std::string::npos) << output;
        // Removing a data source reads no settings, so it is not held up.
        EXPECT_TRUE(Configure(ODBC_REMOVE_DSN, AttributeList({"DSN=Malformed"})).done);
        EXPECT_EQ(FileText(UserIni()).find("[Malformed]"), std::string::npos);
        std::filesystem::remove(registry);
    }
}

// With the driver key in the user's store, which the driver reads its own settings from, a malformed
// machine-wide store still stops a connection with the file, line and reason.
TEST_F(ConfigDataSource, AConnectionNamesTheMalformedMachineWideStoreBesideTheUsersKey) {
    const std::filesystem::path user = PrivateOdbcFolder() / "user-registry.ini";
    const std::filesystem::path machine = PrivateOdbcFolder() / "system-registry.ini";
    std::ofstream(user) << "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nLogLevel=0\n";
    std::ofstream(machine) << "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nSSL 1\n";
    std::ofstream(UserIni()) << "[Malformed]\nDriver = OrvexSpark\nHost = 127.0.0.1\nPort = 1\n";
    std::string output;
    EXPECT_FALSE(IsqlConnects("Malformed", output));
    EXPECT_NE(output.find("The driver-wide settings cannot be read: " + machine.string() + ":2:"),
              std::string::npos)
        << output;
    std::filesystem::remove(user);
    std::filesystem::remove(machine);
}

// A data source over HTTP set up without a window keeps no HTTPPath of its own, so the driver-wide path
// reaches the connection, which isql makes over HTTP and TLS.
TEST_F(ConfigDataSource, AnHttpDataSourceTakesTheDriverWidePath) {
    const TlsHttpServer tls;
    const TestServerProcess& server = tls.Server();
    const std::string& certificates = tls.Certificates();
    const std::filesystem::path registry = PrivateOdbcFolder() / "system-registry.ini";
    std::ofstream(registry) << "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nHTTPPath=/cliservice\n"
                            << "SSL=1\nTrustedCerts=" << certificates << "/ca.pem\n";
    const InstallerOutcome outcome = Configure(
        ODBC_ADD_DSN, AttributeList({"DSN=Http", "Host=127.0.0.1", "Port=" + std::to_string(server.Hs2Port()),
                                     "AuthMech=3", "ThriftTransport=2", "UID=alice", "PWD=secret"}));
    ASSERT_TRUE(outcome.done) << outcome.message;
    EXPECT_EQ(IniValue(FileText(UserIni()), "Http", "HTTPPath"), "<none>") << FileText(UserIni());
    std::string output;
    EXPECT_TRUE(IsqlConnects("Http", output, "", "SELECT 1")) << output;
    // Configured again, it still has none.
    ASSERT_TRUE(Configure(ODBC_CONFIG_DSN, AttributeList({"DSN=Http", "Description=again"})).done);
    EXPECT_EQ(IniValue(FileText(UserIni()), "Http", "HTTPPath"), "<none>") << FileText(UserIni());
    output.clear();
    EXPECT_TRUE(IsqlConnects("Http", output, "", "SELECT 1")) << output;
    std::filesystem::remove(registry);
}

// Keys written without a value, as an installer's template or an older setup leaves them, are no
// value: the data source's own value, else the driver-wide one, applies. The server speaks only TLS
// over HTTP at /cliservice and trusts its own authority, so isql connects only when SSL, TrustedCerts
// and HTTPPath all reach the connection; isql shows a text column as wide as the string length.
TEST_F(ConfigDataSource, EmptyKeysYieldToTheDataSourceAndTheDriverWideValues) {
    const TlsHttpServer tls;
    const TestServerProcess& server = tls.Server();
    const std::string& certificates = tls.Certificates();
    const std::filesystem::path registry = PrivateOdbcFolder() / "system-registry.ini";
    std::ofstream(registry) << "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nHTTPPath=/cliservice\n"
                            << "SSL=1\nTrustedCerts=" << certificates
                            << "/ca.pem\nDefaultStringColumnLength=280\n";
    const std::string connection =
        "Driver = OrvexSpark\nHost = 127.0.0.1\nPort = " + std::to_string(server.Hs2Port()) +
        "\nAuthMech = 3\nThriftTransport = 2\nUID = alice\nPWD = secret\n";
    const std::filesystem::path templateFile = PrivateOdbcFolder() / "empty-keys.ini";
    std::ofstream(templateFile) << "[EmptyKeys]\n"
                                << connection
                                << "SSL =\nTrustedCerts =\nHTTPPath =\nDefaultStringColumnLength =\n"
                                << "[OwnKeys]\n"
                                << connection << "SSL = 1\nTrustedCerts = " << certificates
                                << "/ca.pem\nHTTPPath = /cliservice\nDefaultStringColumnLength = 290\n";
    std::string output;
    ASSERT_TRUE(RunCapturing("odbcinst -i -s -f " + templateFile.string() + " 2>&1", output)) << output;
    ASSERT_EQ(IniValue(FileText(UserIni()), "EmptyKeys", "SSL"), "") << FileText(UserIni());

    const std::string emptyKeys = ";SSL=;TrustedCerts=;HTTPPath=;DefaultStringColumnLength=;UID=;PWD=";
    const struct {
        const char* name;
        std::string target;
        size_t width;
    } cases[] = {
        {"empty in the data source", "EmptyKeys", 280},
        {"empty in the connection string and the data source", "-k 'DSN=EmptyKeys" + emptyKeys + "'", 280},
        {"empty in the connection string over the data source's own", "-k 'DSN=OwnKeys" + emptyKeys + "'",
         290},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        output.clear();
        EXPECT_TRUE(IsqlConnects(c.target, output, "", "SELECT 'x'")) << output;
        EXPECT_NE(output.find("| EXPR_1" + std::string(c.width - 6, ' ') + "|"), std::string::npos) << output;
    }
    std::filesystem::remove(registry);
}

TEST_F(ConfigDataSource, AddingAndConfiguringKeepTheDriverWideLoggingValues) {
    const std::filesystem::path registry = PrivateOdbcFolder() / "system-registry.ini";
    const std::filesystem::path logs = PrivateOdbcFolder() / "logs";
    std::filesystem::create_directories(logs);
    const std::string stored =
        "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nLogLevel=LOG_ERROR\n"
        "LogNamespace=Orvex::Quarn\nLogPath=" +
        logs.string() + "\n";
    std::ofstream(registry) << stored;
    InstallerOutcome outcome = Configure(ODBC_ADD_DSN, AttributeList({"DSN=Logged", "Host=h"}));
    EXPECT_TRUE(outcome.done) << outcome.message;
    outcome = Configure(ODBC_CONFIG_DSN, AttributeList({"DSN=Logged", "Host=h2"}));
    EXPECT_TRUE(outcome.done) << outcome.message;
    EXPECT_EQ(FileText(registry), stored);
    std::filesystem::remove(registry);
}

// Settings the list does not give stay out of the file, so that the driver-wide values reach the
// connection as they reach a data source written by hand.
TEST_F(ConfigDataSource, SettingsNeverGivenStayOutOfTheFile) {
    const std::filesystem::path users = PrivateOdbcFolder() / "unset-users";
    std::ofstream(users) << "alice:secret\n";
    TestServerProcess server({"--auth", "plain", "--users", users.string()});
    const std::filesystem::path registry = PrivateOdbcFolder() / "system-registry.ini";
    std::ofstream(registry)
        << "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nDefaultStringColumnLength=280\n"
        << "DriverConfigTakePrecedence=0\n";
    const InstallerOutcome outcome =
        Configure(ODBC_ADD_DSN,
                  AttributeList({"DSN=Unset", "Host=127.0.0.1", "Port=" + std::to_string(server.Hs2Port()),
                                 "AuthMech=3", "ThriftTransport=1", "UID=alice", "PWD=secret"}));
    ASSERT_TRUE(outcome.done) << outcome.message;
    const std::string text = FileText(UserIni());
    for (const char* key : {"DefaultStringColumnLength", "DriverConfigTakePrecedence", "SocketTimeout",
                            "EnableAsyncExec", "DelegationUID", "SSL", "KrbRealm", "DESCRIPTION"}) {
        EXPECT_EQ(IniValue(text, "Unset", key), "<none>") << key;
    }
    EXPECT_EQ(text.find("=\n"), std::string::npos) << text;
    // A setting the list gives is the data source's own, also where it equals the driver-wide value.
    ASSERT_TRUE(Configure(ODBC_ADD_DSN,
                          AttributeList({"DSN=Given", "Host=127.0.0.1", "DefaultStringColumnLength=280"}))
                    .done);
    EXPECT_EQ(IniValue(FileText(UserIni()), "Given", "DefaultStringColumnLength"), "280");

    // In a process of its own, which reads the driver-wide settings afresh: isql shows a text column as
    // wide as its size, up to 300.
    std::string output;
    EXPECT_TRUE(IsqlConnects("Unset", output, "", "SELECT 'x'")) << output;
    EXPECT_NE(output.find("| EXPR_1" + std::string(280 - 6, ' ') + "|"), std::string::npos) << output;
    std::filesystem::remove(registry);
}

TEST_F(ConfigDataSource, AddedAndConfiguredDataSourcesConnectWithIsql) {
    const std::filesystem::path users = PrivateOdbcFolder() / "config-users";
    std::ofstream(users) << "alice:secret\n";
    TestServerProcess server({"--auth", "plain", "--users", users.string()});
    const std::string port = std::to_string(server.Hs2Port());

    InstallerOutcome outcome =
        Configure(ODBC_ADD_DSN, AttributeList({"DSN=Added", "Host=127.0.0.1", "Port=" + port, "AuthMech=3",
                                               "ThriftTransport=1", "UID=alice", "PWD=secret"}));
    ASSERT_TRUE(outcome.done) << outcome.message;
    EXPECT_EQ(FileText(UserIni()).find("secret"), std::string::npos);
    std::string output;
    EXPECT_TRUE(IsqlConnects("Added", output)) << output;

    // Installed from a template by the installer's own tool, then configured: the keys the list does
    // not name stay, the tool's own among them.
    const std::filesystem::path templateFile = PrivateOdbcFolder() / "template.ini";
    std::ofstream(templateFile) << "[Templated]\nDriver = OrvexSpark\nHost = 127.0.0.1\nPort = " << port
                                << "\nAuthMech = 3\nThriftTransport = 1\nUID = alice\nPWD = wrong\n"
                                << "RowsFetchedPerBlock = 500\nCustomKey = kept\n";
    std::string toolOutput;
    const std::string install = "odbcinst -i -s -f " + templateFile.string() + " 2>&1";
    FILE* tool = popen(install.c_str(), "r");
    ASSERT_NE(tool, nullptr);
    char line[512];
    while (std::fgets(line, sizeof line, tool) != nullptr) {
        toolOutput += line;
    }
    ASSERT_EQ(pclose(tool), 0) << toolOutput;
    output.clear();
    EXPECT_FALSE(IsqlConnects("Templated", output));

    outcome = Configure(ODBC_CONFIG_DSN, AttributeList({"DSN=Templated", "PWD=secret", "Description=fixed"}));
    ASSERT_TRUE(outcome.done) << outcome.message;
    const std::string text = FileText(UserIni());
    EXPECT_EQ(IniValue(text, "Templated", "CustomKey"), "kept");
    EXPECT_EQ(IniValue(text, "Templated", "RowsFetchedPerBlock"), "500");
    EXPECT_EQ(IniValue(text, "Templated", "DESCRIPTION"), "fixed");
    EXPECT_EQ(IniValue(text, "Templated", "PWD"), "<none>");
    output.clear();
    EXPECT_TRUE(IsqlConnects("Templated", output)) << output;

    // While the Driver Manager holds the library for a connection, the installer loads and unloads it
    // again; the connection goes on working.
    SQLHENV env = SQL_NULL_HANDLE;
    SQLHDBC dbc = SQL_NULL_HANDLE;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>("Templated")),
                                         SQL_NTS, nullptr, 0, nullptr, 0)))
        << Diagnostics(SQL_HANDLE_DBC, dbc);
    EXPECT_TRUE(Configure(ODBC_REMOVE_DSN, AttributeList({"DSN=Added"})).done);
    EXPECT_TRUE(Configure(ODBC_CONFIG_DSN, AttributeList({"DSN=Templated", "Description=again"})).done);
    {
        SQLHSTMT stmt = SQL_NULL_HANDLE;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
        EXPECT_TRUE(SQL_SUCCEEDED(
            SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT 1")), SQL_NTS)))
            << Diagnostics(SQL_HANDLE_STMT, stmt);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// Direct callers of the wide form: the only road by which UTF-16 reaches the driver whole.
TEST_F(ConfigDataSource, WideFormKeepsNonAsciiTextAndRefusesAWindowItCannotUse) {
    using ConfigDsnW = BOOL (*)(HWND, WORD, LPCWSTR, LPCWSTR);
    void* library = dlopen(RequiredEnvironment("ORVEX_DRIVER_LIBRARY").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto configDsnW = reinterpret_cast<ConfigDsnW>(dlsym(library, "ConfigDSNW"));
    ASSERT_NE(configDsnW, nullptr);
    const std::u16string driver = u"OrvexSpark";
    static constexpr char16_t pairs[] = u"DSN=Wide\0Host=h\u00e9\u4e2d.example\0";
    // The literal's own terminator ends the list.
    const std::u16string list(pairs, sizeof pairs / sizeof pairs[0]);
    ASSERT_TRUE(SQLSetConfigMode(ODBC_USER_DSN));
    EXPECT_TRUE(configDsnW(nullptr, ODBC_ADD_DSN, reinterpret_cast<LPCWSTR>(driver.c_str()),
                           reinterpret_cast<LPCWSTR>(list.c_str())))
        << LastOutcome(false).message;
    EXPECT_EQ(IniValue(FileText(UserIni()), "Wide", "Host"), "h\u00e9\u4e2d.example");

    const std::string user = FileText(UserIni());
    const std::string system = FileText(SystemIni());
    int window = 0;
    // No display: the setup dialog program cannot show the dialog.
    const Orvex::Testing::ScopedEnvironmentVariable display("DISPLAY");
    const Orvex::Testing::ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY");
    display.Unset();
    wayland.Unset();
    EXPECT_FALSE(configDsnW(reinterpret_cast<HWND>(&window), ODBC_ADD_DSN,
                            reinterpret_cast<LPCWSTR>(driver.c_str()),
                            reinterpret_cast<LPCWSTR>(list.c_str())));
    const InstallerOutcome outcome = LastOutcome(false);
    EXPECT_EQ(outcome.code, static_cast<DWORD>(ODBC_ERROR_REQUEST_FAILED));
    EXPECT_NE(outcome.message.find("could not be shown"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("without a window"), std::string::npos) << outcome.message;
    EXPECT_EQ(FileText(UserIni()), user);
    EXPECT_EQ(FileText(SystemIni()), system);

    // Removing shows no dialog: the window does not matter, and the name may come after other pairs.
    static constexpr char16_t removal[] = u"Host=ignored\0DSN=Wide\0";
    EXPECT_TRUE(configDsnW(reinterpret_cast<HWND>(&window), ODBC_REMOVE_DSN,
                           reinterpret_cast<LPCWSTR>(driver.c_str()), reinterpret_cast<LPCWSTR>(removal)));
    EXPECT_EQ(FileText(UserIni()).find("[Wide]"), std::string::npos);
    SQLSetConfigMode(ODBC_BOTH_DSN);
    dlclose(library);
}

// A connection string without a host: with a window the driver would prompt, but without a display no
// dialog can be shown; without a window it may not prompt.
TEST(ConnectionPrompt, ADialogThatCannotBeShownIsADialogFailure) {
    PrivateOdbcFolder();
    const Orvex::Testing::ScopedEnvironmentVariable display("DISPLAY");
    const Orvex::Testing::ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY");
    display.Unset();
    wayland.Unset();
    const struct {
        bool window;
        SQLUSMALLINT completion;
        const char* state;
    } cases[] = {
        {true, SQL_DRIVER_COMPLETE, "IM008"},  {true, SQL_DRIVER_COMPLETE_REQUIRED, "IM008"},
        {true, SQL_DRIVER_PROMPT, "IM008"},    {false, SQL_DRIVER_COMPLETE, "HY000"},
        {false, SQL_DRIVER_NOPROMPT, "HY000"},
    };
    int window = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window) + " " + std::to_string(c.completion));
        SQLHENV env = SQL_NULL_HANDLE;
        SQLHDBC dbc = SQL_NULL_HANDLE;
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        std::string text = "DRIVER={OrvexSpark};AuthMech=0;ThriftTransport=0;";
        SQLCHAR out[512];
        SQLSMALLINT outLength = 0;
        const SQLRETURN rc = SQLDriverConnect(dbc, c.window ? reinterpret_cast<SQLHWND>(&window) : nullptr,
                                              reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out,
                                              sizeof out, &outLength, c.completion);
        EXPECT_EQ(rc, SQL_ERROR);
        const std::string diagnostics = Diagnostics(SQL_HANDLE_DBC, dbc);
        EXPECT_EQ(diagnostics.substr(0, 5), c.state) << diagnostics;
        EXPECT_NE(diagnostics.find(c.window ? "Dialog failed" : "missing"), std::string::npos) << diagnostics;
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
