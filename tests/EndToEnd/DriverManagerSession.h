// Equipment of the tests that drive the driver library through the real unixODBC Driver Manager: the
// test server as a child process on a free port, the driver and a data source registered in a private
// folder, and handles that free themselves.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SourceTree.h"

namespace Orvex::EndToEnd {

// CTest names the two programs; a test started by hand needs the same variables.
inline std::string RequiredEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') {
        throw std::runtime_error(std::string("set ") + name);
    }
    return value;
}

// The test server on a port the system chose, read from the line it prints once it listens; stopped
// with its owner.
class TestServerProcess {
public:
    explicit TestServerProcess(std::vector<std::string> extraArguments = {}) {
        std::vector<std::string> arguments{RequiredEnvironment("ORVEX_TEST_SERVER"), "--hs2-port", "0",
                                           "--hs1-port", "0"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        m_pid = fork();
        if (m_pid == 0) {
            // The server goes with this program, also when a failed check aborts it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(output[1], 1);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(output[1]);
        if (m_pid < 0) {
            close(output[0]);
            m_pid = 0;
            throw std::runtime_error("cannot start " + arguments[0]);
        }
        // Blocks until the server has printed its ports or ended.
        FILE* lines = fdopen(output[0], "r");
        char line[512];
        while (m_hs2Port == 0 && std::fgets(line, sizeof line, lines) != nullptr) {
            if (const char* found = std::strstr(line, " hs2="); found != nullptr) {
                m_hs2Port = std::atoi(found + 5);
            }
            if (const char* found = std::strstr(line, " hs1="); found != nullptr) {
                m_hs1Port = std::atoi(found + 5);
            }
            if (const char* found = std::strstr(line, " webhdfs="); found != nullptr) {
                m_webHdfsPort = std::atoi(found + 9);
            }
        }
        std::fclose(lines);
        if (m_hs2Port == 0) {
            Stop();
            throw std::runtime_error("the test server printed no port");
        }
    }
    ~TestServerProcess() { Stop(); }
    TestServerProcess(const TestServerProcess&) = delete;
    TestServerProcess& operator=(const TestServerProcess&) = delete;

    int Hs2Port() const { return m_hs2Port; }
    int Hs1Port() const { return m_hs1Port; }
    // 0 unless the server was started with --webhdfs-port.
    int WebHdfsPort() const { return m_webHdfsPort; }

private:
    void Stop() {
        if (m_pid != 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = 0;
        }
    }

    pid_t m_pid = 0;
    int m_hs2Port = 0;
    int m_hs1Port = 0;
    int m_webHdfsPort = 0;
};

// The Driver Manager's ini files and the driver's settings, logs and registry in a folder of their
// own, so that nothing of the machine's or the user's configuration takes part. Made once per
// program, before the first ODBC call.
inline const std::filesystem::path& PrivateOdbcFolder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/orvex-dm-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        const std::filesystem::path made(pattern);
        std::ofstream(made / "odbcinst.ini")
            << "[OrvexSpark]\nDescription = Orvex Spark ODBC driver\nDriver = "
            << RequiredEnvironment("ORVEX_DRIVER_LIBRARY")
            << "\nSetup = " << RequiredEnvironment("ORVEX_DRIVER_LIBRARY") << "\n";
        // The machine's data sources (odbc.ini of ODBCSYSINI) apart from the user's.
        std::ofstream(made / "odbc.ini") << "";
        std::ofstream(made / "user-odbc.ini") << "";
        setenv("ODBCSYSINI", made.c_str(), 1);
        setenv("ODBCINI", (made / "user-odbc.ini").c_str(), 1);
        setenv("HOME", made.c_str(), 1);
        setenv("XDG_STATE_HOME", (made / "state").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
        setenv("ORVEX_SYSTEM_REGISTRY", (made / "system-registry.ini").c_str(), 1);
        setenv("ORVEX_USER_REGISTRY", (made / "user-registry.ini").c_str(), 1);
        return made;
    }();
    return folder;
}

// A shell command, what it prints appended to output: true when it exits with 0.
inline bool RunCapturing(const std::string& command, std::string& output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    return pclose(pipe) == 0;
}

// isql through the Driver Manager with the data source, in a child process with the environment's
// assignments ("NAME=value ..." or empty) before it, reading the statement given (none by default):
// true when it connected and ran it.
inline bool IsqlConnects(const std::string& dsn, std::string& output, const std::string& environment = "",
                         const std::string& statement = "") {
    const std::string library = RequiredEnvironment("ORVEX_DRIVER_LIBRARY");
    const std::string preload = (Testing::SourceRoot() / "scripts" / "sanitizer-preload").string();
    const std::string command =
        "printf '%s\\n' \"" + statement + "\" | " + environment + " LD_PRELOAD=\"$(" + preload + " " +
        library + ")\" ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" isql -b -v " + dsn + " 2>&1";
    return RunCapturing(command, output);
}

// Every diagnostic record of a handle, one "SQLSTATE: text" a line.
inline std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::string all;
    SQLCHAR state[6];
    SQLCHAR text[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1;
         SQL_SUCCEEDED(SQLGetDiagRec(type, handle, record, state, &native, text, sizeof text, &length));
         ++record) {
        all += std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(text) + "\n";
    }
    return all;
}

// One environment and connection through the Driver Manager to the given server; extraKeys (each
// "KEY=value;") are appended to the connection string, with AuthMech and ThriftTransport 0 unless
// they name their own. odbcVersion is the application's
// SQL_ATTR_ODBC_VERSION.
class DriverManagerConnection {
public:
    DriverManagerConnection(int port, const std::string& extraKeys, SQLULEN odbcVersion = SQL_OV_ODBC3)
        : DriverManagerConnection(ConnectionText{ServerText(port, extraKeys), 0}, odbcVersion) {}

    // The whole connection string, for a connection that names its server otherwise (through service
    // discovery), and the SQL_ATTR_LOGIN_TIMEOUT (seconds, 0: none) set before it connects.
    struct ConnectionText {
        std::string text;
        SQLULEN loginTimeout;
    };
    explicit DriverManagerConnection(ConnectionText whole, SQLULEN odbcVersion = SQL_OV_ODBC3) {
        PrivateOdbcFolder();
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(odbcVersion), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        if (whole.loginTimeout != 0) {
            SQLSetConnectAttr(m_dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(whole.loginTimeout),
                              0);
        }
        SQLCHAR out[1024];
        SQLSMALLINT outLength = 0;
        const SQLRETURN rc = SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(whole.text.data()),
                                              SQL_NTS, out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
        m_connected = SQL_SUCCEEDED(rc);
        if (!m_connected) {
            m_error = Diagnostics(SQL_HANDLE_DBC, m_dbc);
        }
    }
    ~DriverManagerConnection() {
        if (m_connected) {
            SQLDisconnect(m_dbc);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    DriverManagerConnection(const DriverManagerConnection&) = delete;
    DriverManagerConnection& operator=(const DriverManagerConnection&) = delete;

    bool Connected() const { return m_connected; }
    const std::string& Error() const { return m_error; }
    SQLHDBC Handle() const { return m_dbc; }

private:
    static std::string ServerText(int port, const std::string& extraKeys) {
        // The first of two equal keys counts: a transport or mechanism among the extra keys replaces
        // the default one rather than following it. The test server answers a status poll at once, so
        // a short poll interval keeps the asynchronous road, which its version leads to, quick.
        std::string text = "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(port) + ";";
        for (const char* key : {"AuthMech=0;", "ThriftTransport=0;", "AsyncExecPollInterval=2;"}) {
            if (extraKeys.find(std::string(key, std::strchr(key, '=') + 1)) == std::string::npos) {
                text += key;
            }
        }
        return text + extraKeys;
    }

    SQLHENV m_env = SQL_NULL_HANDLE;
    SQLHDBC m_dbc = SQL_NULL_HANDLE;
    bool m_connected = false;
    std::string m_error;
};

// A statement handle of a connection.
class DriverManagerStatement {
public:
    explicit DriverManagerStatement(const DriverManagerConnection& connection) {
        SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &m_stmt);
    }
    ~DriverManagerStatement() { SQLFreeHandle(SQL_HANDLE_STMT, m_stmt); }
    DriverManagerStatement(const DriverManagerStatement&) = delete;
    DriverManagerStatement& operator=(const DriverManagerStatement&) = delete;

    SQLHSTMT Handle() const { return m_stmt; }
    std::string Error() const { return Diagnostics(SQL_HANDLE_STMT, m_stmt); }

    // Every row of the open result as text cells ("<NULL>" for NULL), then the cursor is closed.
    std::vector<std::vector<std::string>> Rows() {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(m_stmt, &columns);
        std::vector<std::vector<std::string>> rows;
        while (SQL_SUCCEEDED(SQLFetch(m_stmt))) {
            std::vector<std::string>& row = rows.emplace_back();
            for (SQLUSMALLINT column = 1; column <= columns; ++column) {
                char cell[1024];
                SQLLEN indicator = 0;
                SQLGetData(m_stmt, column, SQL_C_CHAR, cell, sizeof cell, &indicator);
                row.emplace_back(indicator == SQL_NULL_DATA ? "<NULL>" : cell);
            }
        }
        SQLCloseCursor(m_stmt);
        return rows;
    }

private:
    SQLHSTMT m_stmt = SQL_NULL_HANDLE;
};

}  // namespace Orvex::EndToEnd
