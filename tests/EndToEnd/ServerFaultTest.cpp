// The driver through the Driver Manager against a server whose replies are malformed or do not come:
// each call ends within its bound with an error, and the connection serves the next statement.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"
#include "SourceTree.h"
#include "Watchdog.h"

namespace Orvex::EndToEnd {
namespace {

// Runs the statement and fetches every row into out_rows; the first code that is not a success
// (SQL_SUCCESS when none was). out_error, where given, gets the diagnostics of a failed execution or
// fetch, which the close that follows clears.
SQLRETURN RunToEnd(DriverManagerStatement& statement, const std::string& sql, std::vector<StepRow>& out_rows,
                   std::string* out_error = nullptr) {
    SQLRETURN rc = ExecDirectStep(statement, sql);
    if (SQL_SUCCEEDED(rc)) {
        out_rows = FetchSteps(statement, &rc);
    }
    if (out_error != nullptr && rc == SQL_ERROR) {
        *out_error = statement.Error();
    }
    const SQLRETURN closed = SQLFreeStmt(statement.Handle(), SQL_CLOSE);
    if (rc == SQL_NO_DATA || SQL_SUCCEEDED(rc)) {
        rc = SQL_SUCCEEDED(closed) ? SQL_SUCCESS : closed;
    }
    return rc;
}

void ExpectServes(DriverManagerConnection& connection) {
    DriverManagerStatement statement(connection);
    EXPECT_EQ(QueryRowsStep(statement, "SELECT id FROM small ORDER BY id"), kSmallIds);
}

struct ReplyPosition {
    const char* call;
    // The close of a finished result reports nothing the application could act on.
    bool reported;
};

// A reply the driver could do without (that of a probe for the result's columns) may leave the
// statement whole: then its rows are all there.
void ExpectErrorOrEveryRow(SQLRETURN rc, const std::vector<StepRow>& rows) {
    if (rc != SQL_ERROR) {
        EXPECT_EQ(rc, SQL_SUCCESS);
        EXPECT_EQ(rows, kSmallIds);
    }
}

// Every malformed kind at every call of a statement's life, on HiveServer2 and HiveServer1.
TEST(ServerFault, MalformedReplyFailsItsCallAndTheConnectionServesTheNext) {
    const Testing::Watchdog watchdog(std::chrono::seconds(240), "a call after a malformed reply");
    TestServerProcess server;
    struct Protocol {
        int port;
        const char* keys;
        std::vector<ReplyPosition> positions;
    };
    const Protocol protocols[] = {
        {server.Hs2Port(),
         "RowsFetchedPerBlock=2;UseNativeQuery=1;",
         {{"ExecuteStatement", true},
          {"GetResultSetMetadata", true},
          {"FetchResults", true},
          {"CloseOperation", false}}},
        {server.Hs1Port(),
         "SparkServerType=1;RowsFetchedPerBlock=2;UseNativeQuery=1;",
         {{"execute", true}, {"getSchema", true}, {"fetchN", true}}},
    };
    for (const Protocol& protocol : protocols) {
        DriverManagerConnection connection(protocol.port, protocol.keys);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        for (const char* kind : {"missing-field", "wrong-type", "wrong-name"}) {
            for (const ReplyPosition& position : protocol.positions) {
                const std::string fault = std::string(kind) + "=" + position.call;
                SCOPED_TRACE(fault);
                DriverManagerStatement statement(connection);
                std::vector<StepRow> rows;
                const SQLRETURN rc =
                    RunToEnd(statement, "/*+ fault=" + fault + " */ SELECT id FROM small ORDER BY id", rows);
                if (position.reported) {
                    ExpectErrorOrEveryRow(rc, rows);
                }
                ExpectServes(connection);
            }
        }
    }
}

// The first OpenSession reply names another call: that connect fails at once, the next one works.
TEST(ServerFault, MalformedOpenSessionReplyFailsTheConnectOnly) {
    const Testing::Watchdog watchdog(std::chrono::seconds(120), "a connect after a malformed reply");
    TestServerProcess server({"--fault", "wrong-name=OpenSession", "--fault-times", "1"});
    {
        DriverManagerConnection failed(server.Hs2Port(), "");
        EXPECT_FALSE(failed.Connected());
    }
    DriverManagerConnection connection(server.Hs2Port(), "UseNativeQuery=1;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    ExpectServes(connection);
}

// Blocks after the first row carry no columns, or one too many: an error, never a short result.
TEST(ServerFault, BlockWhoseColumnsDoNotMatchTheResultIsAnError) {
    TestServerProcess server;
    DriverManagerConnection connection(server.Hs2Port(), "RowsFetchedPerBlock=1;UseNativeQuery=1;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    for (const char* width : {"0", "2"}) {
        SCOPED_TRACE(width);
        DriverManagerStatement statement(connection);
        ASSERT_TRUE(
            SQL_SUCCEEDED(ExecDirectStep(statement, "/*+ fault=block-columns=1:" + std::string(width) +
                                                        " */ SELECT id FROM small ORDER BY id")))
            << statement.Error();
        SQLRETURN last = SQL_SUCCESS;
        EXPECT_EQ(FetchSteps(statement, &last), (std::vector<StepRow>{{"1"}}));
        EXPECT_EQ(last, SQL_ERROR);
        EXPECT_NE(statement.Error().find("the block has " + std::string(width) + " columns, the result 1"),
                  std::string::npos)
            << statement.Error();
        SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        ExpectServes(connection);
    }
}

// A server that holds its reply: the socket time-out the connection named ends the wait, over every
// transport, where no time-out would have waited for the reply.
TEST(ServerFault, SocketTimeoutBoundsEveryCallAfterTheConnect) {
    const Testing::Watchdog watchdog(std::chrono::seconds(240), "a call to a server that holds its reply");
    struct Transport {
        std::vector<std::string> serverArguments;
        const char* keys;
        const char* call;
    };
    const Transport transports[] = {
        {{}, "", "ExecuteStatement"},
        {{"--transport", "http"}, "ThriftTransport=2;HTTPPath=cliservice;", "ExecuteStatement"},
        {{}, "SparkServerType=1;", "execute"},
    };
    for (const Transport& transport : transports) {
        SCOPED_TRACE(transport.keys);
        TestServerProcess server(transport.serverArguments);
        const bool hs1 = std::string(transport.call) == "execute";
        DriverManagerConnection connection(hs1 ? server.Hs1Port() : server.Hs2Port(),
                                           std::string(transport.keys) + "SocketTimeout=1;UseNativeQuery=1;");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        DriverManagerStatement statement(connection);
        const auto start = std::chrono::steady_clock::now();
        std::vector<StepRow> rows;
        std::string error;
        EXPECT_EQ(RunToEnd(statement,
                           "/*+ fault=stall-reply=" + std::string(transport.call) +
                               ":10000 */ SELECT id FROM small",
                           rows, &error),
                  SQL_ERROR);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
        // The statement left: the failure says that it may have run, and which time-out to raise.
        EXPECT_NE(error.find("(104022) "), std::string::npos) << error;
        EXPECT_NE(error.find("it was not sent again. No answer came within the SocketTimeout of 1 s."),
                  std::string::npos)
            << error;
        ExpectServes(connection);
    }
}

// A connection lost while rows come is reported as a failed call, not as an error of the server's.
TEST(ServerFault, ConnectionLostDuringFetchSaysTheCallFailed) {
    TestServerProcess server;
    DriverManagerConnection connection(server.Hs2Port(), "RowsFetchedPerBlock=1;UseNativeQuery=1;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(
        ExecDirectStep(statement, "/*+ fault=drop-mid-fetch=1 */ SELECT id FROM small ORDER BY id")));
    SQLRETURN last = SQL_SUCCESS;
    EXPECT_EQ(FetchSteps(statement, &last), (std::vector<StepRow>{{"1"}}));
    EXPECT_EQ(last, SQL_ERROR);
    const std::string error = statement.Error();
    EXPECT_NE(error.find("(102004) The server call failed"), std::string::npos) << error;
    EXPECT_EQ(error.find("reported"), std::string::npos) << error;
    SQLFreeStmt(statement.Handle(), SQL_CLOSE);
    ExpectServes(connection);
}

// The first SQLSTATE of a handle's diagnostics.
std::string FirstHandleState(SQLSMALLINT type, SQLHANDLE handle) {
    const std::string all = Diagnostics(type, handle);
    return all.substr(0, all.find(':'));
}

// The driver polls the server while the statement runs, so the query time-out cancels it; where
// nothing polls, and for the connection time-out, the attribute is changed to 0, which holds.
TEST(ServerFault, QueryTimeoutHoldsWherePolledAndIsChangedWhereNot) {
    const Testing::Watchdog watchdog(std::chrono::seconds(120), "a statement past its time-out");
    TestServerProcess server;
    {
        // The server's version alone leads the driver to poll.
        DriverManagerConnection connection(server.Hs2Port(), "UseNativeQuery=1;");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        DriverManagerStatement statement(connection);
        ASSERT_EQ(
            SQLSetStmtAttr(statement.Handle(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(1), 0),
            SQL_SUCCESS);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ExecDirectStep(statement, "/*+ fault=slow=20000 */ SELECT id FROM small"), SQL_ERROR);
        EXPECT_EQ(FirstState(statement), "HYT00") << statement.Error();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
        ExpectServes(connection);
    }
    DriverManagerConnection connection(server.Hs2Port(), "ForceSynchronousExec=1;UseNativeQuery=1;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    EXPECT_EQ(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0),
              SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(FirstState(statement), "01S02");
    SQLULEN queryTimeout = 99;
    SQLGetStmtAttr(statement.Handle(), SQL_ATTR_QUERY_TIMEOUT, &queryTimeout, 0, nullptr);
    EXPECT_EQ(queryTimeout, 0u);
    // Set on the connection, for the statements to come.
    EXPECT_EQ(
        SQLSetConnectAttr(connection.Handle(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0),
        SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(FirstHandleState(SQL_HANDLE_DBC, connection.Handle()), "01S02");
    SQLGetConnectAttr(connection.Handle(), SQL_ATTR_QUERY_TIMEOUT, &queryTimeout, 0, nullptr);
    EXPECT_EQ(queryTimeout, 0u);
    EXPECT_EQ(SQLSetConnectAttr(connection.Handle(), SQL_ATTR_CONNECTION_TIMEOUT,
                                reinterpret_cast<SQLPOINTER>(5), 0),
              SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(FirstHandleState(SQL_HANDLE_DBC, connection.Handle()), "01S02");
    SQLUINTEGER connectionTimeout = 99;
    SQLGetConnectAttr(connection.Handle(), SQL_ATTR_CONNECTION_TIMEOUT, &connectionTimeout, 0, nullptr);
    EXPECT_EQ(connectionTimeout, 0u);
}

// The server holds its first OpenSession reply: the login time-out ends the connect, and the next
// connect works.
TEST(ServerFault, LoginTimeoutBoundsTheConnect) {
    const Testing::Watchdog watchdog(std::chrono::seconds(120), "a connect past its login time-out");
    TestServerProcess server({"--fault", "stall-reply=OpenSession:10000", "--fault-times", "1"});
    PrivateOdbcFolder();
    SQLHENV env = SQL_NULL_HANDLE;
    SQLHDBC dbc = SQL_NULL_HANDLE;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(1), 0)));
    std::string text = "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(server.Hs2Port()) +
                       ";AuthMech=0;ThriftTransport=0;";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                               nullptr, SQL_DRIVER_NOPROMPT),
              SQL_ERROR);
    EXPECT_EQ(FirstHandleState(SQL_HANDLE_DBC, dbc), "HYT00") << Diagnostics(SQL_HANDLE_DBC, dbc);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    DriverManagerConnection connection(server.Hs2Port(), "UseNativeQuery=1;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    ExpectServes(connection);
}

// A way to the server: the arguments the test server needs for it and the keys that take it.
struct Transport {
    const char* name;
    std::vector<std::string> serverArguments;
    std::string keys;
    // HiveServer1 listens on a port of its own.
    bool hs1 = false;
};

// Certificates and a user file for the servers of this program, made once and removed at its end.
class TransportFiles {
public:
    TransportFiles() {
        char pattern[] = "/tmp/orvex-e2e-faults-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_dir = pattern;
        if (std::system((Testing::MakeTestCertsCommand() + " " + m_dir.string() + " >/dev/null").c_str()) !=
            0) {
            throw std::runtime_error("make-test-certs failed");
        }
        std::ofstream(m_dir / "users") << "u:p\n";
    }
    ~TransportFiles() { std::filesystem::remove_all(m_dir); }
    TransportFiles(const TransportFiles&) = delete;
    TransportFiles& operator=(const TransportFiles&) = delete;

    std::string Path(const char* name) const { return (m_dir / name).string(); }

private:
    std::filesystem::path m_dir;
};

const TransportFiles& Files() {
    static const TransportFiles files;
    return files;
}

// Every transport of HiveServer2, TLS under binary and HTTP where asked, and HiveServer1 where asked.
std::vector<Transport> Transports(bool withTls, bool withHs1) {
    const TransportFiles& files = Files();
    const std::vector<std::string> tlsServer{"--tls-cert", files.Path("server.pem"), "--tls-key",
                                             files.Path("server.key")};
    const std::string tlsKeys = "SSL=1;TrustedCerts=" + files.Path("ca.pem") + ";";
    auto with = [](std::vector<std::string> first, const std::vector<std::string>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const std::vector<std::string> http{"--transport", "http"};
    const std::string httpKeys = "ThriftTransport=2;HTTPPath=cliservice;";
    std::vector<Transport> transports{
        {"binary", {}, "ThriftTransport=0;"},
        {"SASL",
         {"--auth", "plain", "--users", files.Path("users")},
         "ThriftTransport=1;AuthMech=3;UID=u;PWD=p;"},
        {"HTTP", http, httpKeys},
    };
    if (withTls) {
        transports.push_back({"HTTP over TLS", with(http, tlsServer), httpKeys + tlsKeys});
        transports.push_back({"binary over TLS", tlsServer, "ThriftTransport=0;" + tlsKeys});
    }
    if (withHs1) {
        transports.push_back({"HiveServer1", {}, "SparkServerType=1;", true});
    }
    return transports;
}

std::vector<std::string> WithFault(std::vector<std::string> arguments, const std::string& fault) {
    arguments.insert(arguments.end(), {"--fault", fault, "--fault-times", "1"});
    return arguments;
}

// One spoiled or held reply to a call the connect makes, on every transport: the connect either
// fails, naming the Thrift error, or gives a connection that serves its statements; the next connect
// works.
TEST(ServerFault, ConnectTimeReplyFaultLeavesNoConnectionDead) {
    const Testing::Watchdog watchdog(std::chrono::seconds(240), "a connect after a spoiled reply");
    const struct {
        const char* fault;
        const char* keys;
        // Empty where the connect may succeed.
        const char* failure;
    } faults[] = {
        {"stall-reply=CloseOperation:3000", "SocketTimeout=1;", ""},
        {"wrong-name=CloseOperation", "SocketTimeout=1;", ""},
        {"missing-field=CloseSession", "", ""},
        {"wrong-sequence=OpenSession", "", ""},
        {"duplicate-reply=OpenSession:0", "", ""},
        {"wrong-sequence=CloseSession", "", ""},
        {"wrong-type=GetInfo", "", "(102004) The server call failed: "},
    };
    for (const Transport& transport : Transports(true, false)) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(transport.name) + ", " + fault.fault);
            TestServerProcess server(WithFault(transport.serverArguments, fault.fault));
            const std::string keys = transport.keys + fault.keys + "UseNativeQuery=1;";
            {
                DriverManagerConnection connection(server.Hs2Port(), keys);
                if (*fault.failure != '\0') {
                    EXPECT_FALSE(connection.Connected());
                    EXPECT_NE(connection.Error().find(fault.failure), std::string::npos)
                        << connection.Error();
                } else if (connection.Connected()) {
                    ExpectServes(connection);
                }
            }
            DriverManagerConnection again(server.Hs2Port(), keys);
            ASSERT_TRUE(again.Connected()) << again.Error();
            ExpectServes(again);
        }
    }
}

// Runs body with a connection of every transport, HiveServer1 included, each to a server of its own;
// a block holds two rows.
template <class Body>
void OnEveryTransport(Body&& body) {
    for (const Transport& transport : Transports(true, true)) {
        SCOPED_TRACE(transport.name);
        TestServerProcess server(transport.serverArguments);
        DriverManagerConnection connection(transport.hs1 ? server.Hs1Port() : server.Hs2Port(),
                                           transport.keys + "RowsFetchedPerBlock=2;UseNativeQuery=1;");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        body(transport, connection);
    }
}

// The call that ends a statement on each protocol, and the one that fetches its rows.
const char* LastCall(const Transport& transport) {
    return transport.hs1 ? "clean" : "CloseOperation";
}
const char* FetchCall(const Transport& transport) {
    return transport.hs1 ? "fetchN" : "FetchResults";
}

// Runs a query whose last reply the server sends again `milliseconds` later, or as soon as the driver
// sends its next request: every row comes.
void ExpectEveryRowBeforeACopyOfTheLastReply(DriverManagerStatement& statement, const Transport& transport,
                                             int milliseconds) {
    std::vector<StepRow> rows;
    std::string error;
    EXPECT_EQ(RunToEnd(statement,
                       "/*+ fault=duplicate-reply=" + std::string(LastCall(transport)) + ":" +
                           std::to_string(milliseconds) + " */ SELECT id FROM small ORDER BY id",
                       rows, &error),
              SQL_SUCCESS)
        << error;
    EXPECT_EQ(rows, kSmallIds);
}

// A copy of a reply that follows it at once: its bytes are the server's, and are named so where a call
// cannot be sent again; a request that never left goes on a new connection, so HiveServer2 loses no
// row. A copy that comes after the statement ended fails no later statement.
TEST(ServerFault, BytesAfterAReplyFailNoCallThatWasNotSent) {
    const Testing::Watchdog watchdog(std::chrono::seconds(240), "a call after bytes the server sent unasked");
    OnEveryTransport([](const Transport& transport, DriverManagerConnection& connection) {
        {
            DriverManagerStatement statement(connection);
            std::vector<StepRow> rows;
            std::string error;
            const SQLRETURN rc = RunToEnd(statement,
                                          "/*+ fault=duplicate-reply=" + std::string(FetchCall(transport)) +
                                              ":0 */ SELECT id FROM small ORDER BY id",
                                          rows, &error);
            if (transport.hs1) {
                // The result lived on the connection the bytes spoiled.
                EXPECT_EQ(rc, SQL_ERROR);
                EXPECT_NE(error.find("bytes after its reply to fetchN"), std::string::npos) << error;
            } else {
                EXPECT_EQ(rc, SQL_SUCCESS) << error;
                EXPECT_EQ(rows, kSmallIds);
            }
        }
        ExpectServes(connection);
        {
            DriverManagerStatement statement(connection);
            ExpectEveryRowBeforeACopyOfTheLastReply(statement, transport, 100);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ExpectServes(connection);
    });
}

// A copy of the reply that ended the last statement, which reaches the driver while it waits for the
// answer to the next one, is passed over: the insert that follows succeeds and ran once, on every
// transport.
TEST(ServerFault, LateCopyOfTheLastReplyFailsNoLaterCall) {
    const Testing::Watchdog watchdog(std::chrono::seconds(240), "a call after a late copy of a reply");
    OnEveryTransport([](const Transport& transport, DriverManagerConnection& connection) {
        DriverManagerStatement statement(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE late_copy (id INT)")))
            << statement.Error();
        SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        for (const char* id : {"1", "2"}) {
            SCOPED_TRACE(id);
            // The server holds the copy until the next request arrives, so that it comes first.
            ExpectEveryRowBeforeACopyOfTheLastReply(statement, transport, 10000);
            EXPECT_EQ(ExecDirectStep(statement, "INSERT INTO late_copy VALUES (" + std::string(id) + ")"),
                      SQL_SUCCESS)
                << statement.Error();
            SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        }
        EXPECT_EQ(QueryRowsStep(statement, "SELECT id FROM late_copy ORDER BY id"),
                  (std::vector<StepRow>{{"1"}, {"2"}}));
        ExpectServes(connection);
    });
}

// The server runs the statement and the connection breaks before its answer, or the answer to the
// statement or to its status poll cannot be read: the failure says that the statement may have run,
// naming an unreadable reply, it is not sent again, and the connection serves the next one, on every
// transport.
TEST(ServerFault, ConnectionLostAfterTheStatementWasSentSaysItMayHaveRun) {
    const Testing::Watchdog watchdog(std::chrono::seconds(240), "a statement whose answer never came");
    OnEveryTransport([](const Transport& transport, DriverManagerConnection& connection) {
        DriverManagerStatement statement(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE lost_answer (id INT)")))
            << statement.Error();
        SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        struct Case {
            std::string fault;
            bool namesReply;
            // A statement still running when its poll failed is cancelled with its operation.
            bool ranForSure;
        };
        // HiveServer1's execute has no result field to leave out.
        std::vector<Case> cases{
            {"drop-before-reply", false, true},
            {transport.hs1 ? "wrong-name=execute" : "missing-field=ExecuteStatement", true, true}};
        if (!transport.hs1) {
            cases.push_back({"wrong-type=GetOperationStatus", true, false});
        }
        std::vector<StepRow> ran;
        std::vector<StepRow> mayHaveRun;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.fault);
            const StepRow id{std::to_string(ran.size() + mayHaveRun.size() + 1)};
            (c.ranForSure ? ran : mayHaveRun).push_back(id);
            EXPECT_EQ(ExecDirectStep(statement, "/*+ fault=" + c.fault +
                                                    " */ INSERT INTO lost_answer VALUES (" + id[0] + ")"),
                      SQL_ERROR);
            const std::string error = statement.Error();
            EXPECT_NE(
                error.find("(104022) The connection to the server failed after the statement was sent and "
                           "before its answer came, so the statement may have run on the server"),
                std::string::npos)
                << error;
            EXPECT_EQ(error.find("it was not sent again. The reply could not be read: ") != std::string::npos,
                      c.namesReply)
                << error;
            EXPECT_EQ(error.find("No more data"), std::string::npos) << error;
            SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        }
        std::vector<StepRow> rows = QueryRowsStep(statement, "SELECT id FROM lost_answer ORDER BY id");
        // Once at the most.
        for (const StepRow& id : mayHaveRun) {
            if (const auto found = std::find(rows.begin(), rows.end(), id); found != rows.end()) {
                rows.erase(found);
            }
        }
        EXPECT_EQ(rows, ran);
        ExpectServes(connection);
    });
}

// The server holds its answers to the call that describes a table's columns past the socket time-out,
// also when it is asked again: SQLColumns, for one table or for all, fails with the failure's state and
// text, never a warning over a result without the table's columns; the next call lists them. On
// HiveServer2 (the catalog call of a server before Hive 0.13) over each transport, and HiveServer1.
TEST(ServerFault, CatalogCallWhoseServerCallFailsFailsWithIt) {
    const Testing::Watchdog watchdog(std::chrono::seconds(240),
                                     "a catalog call to a server that holds its reply");
    std::vector<Transport> transports = Transports(false, true);
    for (Transport& transport : transports) {
        const std::string call = transport.hs1 ? "get_schema" : "GetColumns";
        if (!transport.hs1) {
            transport.serverArguments.insert(transport.serverArguments.end(), {"--hive-version", "0.12"});
        }
        transport.serverArguments.insert(transport.serverArguments.end(),
                                         {"--fault", "stall-reply=" + call + ":3000", "--fault-times", "4"});
    }
    // Each transport waits on its time-outs: they run side by side.
    std::vector<std::thread> threads;
    for (const Transport& transport : transports) {
        threads.emplace_back([&transport] {
            TestServerProcess server(transport.serverArguments);
            DriverManagerConnection connection(transport.hs1 ? server.Hs1Port() : server.Hs2Port(),
                                               transport.keys + "SocketTimeout=1;");
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            DriverManagerStatement statement(connection);
            for (const char* table : {"small", static_cast<const char*>(nullptr)}) {
                SCOPED_TRACE(std::string(transport.name) + (table != nullptr ? " small" : " every table"));
                auto* name = reinterpret_cast<SQLCHAR*>(const_cast<char*>(table));
                EXPECT_EQ(SQLColumns(statement.Handle(), nullptr, 0, nullptr, 0, name,
                                     table != nullptr ? SQL_NTS : 0, nullptr, 0),
                          SQL_ERROR);
                const std::string error = statement.Error();
                EXPECT_EQ(FirstState(statement), "HY000") << error;
                EXPECT_NE(error.find("(102004) The server call failed: "), std::string::npos) << error;
                SQLFreeStmt(statement.Handle(), SQL_CLOSE);
            }
            SQLCHAR small[] = "small";
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLColumns(statement.Handle(), nullptr, 0, nullptr, 0, small, SQL_NTS, nullptr, 0)))
                << statement.Error();
            EXPECT_EQ(statement.Rows().size(), 2u);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// A reply that is not the answer to the call just sent (one numbered for no call the driver made) is
// refused, never read as the call's: no row comes twice, at every position, and the connection serves
// the next statement.
TEST(ServerFault, ReplyOfAnotherCallIsRefused) {
    const Testing::Watchdog watchdog(std::chrono::seconds(240), "a call after a reply out of sequence");
    OnEveryTransport([](const Transport& transport, DriverManagerConnection& connection) {
        // The reply to a probe for the result's columns may be asked again, so that the statement
        // stays whole.
        const std::vector<ReplyPosition> positions =
            transport.hs1
                ? std::vector<ReplyPosition>{{"execute", true}, {"getSchema", true}, {"fetchN", true}}
                : std::vector<ReplyPosition>{
                      {"ExecuteStatement", true}, {"GetResultSetMetadata", false}, {"FetchResults", true}};
        struct Case {
            std::string fault;
            bool reported;
        };
        std::vector<Case> cases{{"duplicate-reply=" + std::string(FetchCall(transport)) + ":300", false}};
        for (const ReplyPosition& position : positions) {
            cases.push_back({"wrong-sequence=" + std::string(position.call), position.reported});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.fault);
            DriverManagerStatement statement(connection);
            std::vector<StepRow> rows;
            std::string error;
            const SQLRETURN rc = RunToEnd(
                statement, "/*+ fault=" + c.fault + " */ SELECT id FROM small ORDER BY id", rows, &error);
            if (c.reported) {
                EXPECT_EQ(rc, SQL_ERROR);
                EXPECT_NE(error.find("with a reply numbered"), std::string::npos) << error;
            } else {
                ExpectErrorOrEveryRow(rc, rows);
            }
            ExpectServes(connection);
        }
    });
}

}  // namespace
}  // namespace Orvex::EndToEnd
