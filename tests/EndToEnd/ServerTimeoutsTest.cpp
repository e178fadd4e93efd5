// The time-outs that bound the driver's waits on a server that holds its replies, through the Driver
// Manager over every transport: the query time-out of a polled statement, the login and connection
// test time-outs of the whole connect, and the bound of the calls that are never long.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/ServerTransports.h"
#include "EndToEnd/StatementSteps.h"
#include "Watchdog.h"

namespace Orvex::EndToEnd {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

const std::vector<StepRow> kHeldSmallIds{{"1"}, {"2"}, {"3"}};

void ExpectServesNext(const DriverManagerConnection& connection) {
    DriverManagerStatement statement(connection);
    EXPECT_EQ(QueryRowsStep(statement, "SELECT id FROM small ORDER BY id"), kHeldSmallIds);
}

// The first SQLSTATE of a handle's diagnostics.
std::string HeldHandleState(SQLSMALLINT type, SQLHANDLE handle) {
    const std::string all = Diagnostics(type, handle);
    return all.substr(0, all.find(':'));
}

// The driver polls a statement that has a query time-out: a server that holds its reply to the
// execution or to a poll meets that time-out (HYT00) when it ends, not the socket's, and the
// connection serves the next statement.
TEST(ServerTimeouts, QueryTimeoutEndsTheWaitForAHeldReplyOfTheExecution) {
    const Testing::Watchdog watchdog(seconds(180), "a statement past its query time-out");
    // Each case waits for its time-out: the transports run side by side.
    std::vector<std::thread> threads;
    for (const ServerTransport& transport : AllTransports()) {
        threads.emplace_back([transport] {
            TestServerProcess server(transport.serverArguments);
            DriverManagerConnection connection(
                server.Hs2Port(),
                transport.keys + "EnableAsyncExec=1;AsyncExecPollInterval=20;UseNativeQuery=1;");
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            for (const char* call : {"ExecuteStatement", "GetOperationStatus"}) {
                SCOPED_TRACE(std::string(transport.name) + " " + call);
                DriverManagerStatement statement(connection);
                ASSERT_EQ(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_QUERY_TIMEOUT,
                                         reinterpret_cast<SQLPOINTER>(2), 0),
                          SQL_SUCCESS);
                const auto start = Clock::now();
                EXPECT_EQ(ExecDirectStep(statement, "/*+ fault=stall-reply=" + std::string(call) +
                                                        ":10000 */ SELECT id FROM small"),
                          SQL_ERROR);
                const auto waited = Clock::now() - start;
                EXPECT_EQ(FirstState(statement), "HYT00") << statement.Error();
                EXPECT_GE(waited, milliseconds(1900));
                EXPECT_LT(waited, seconds(5));
                ExpectServesNext(connection);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// An environment and a connection handle with a login time-out, connected by the text it is given.
class LoginTimeoutConnection {
public:
    explicit LoginTimeoutConnection(SQLULEN loginTimeout) {
        PrivateOdbcFolder();
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        SQLSetConnectAttr(m_dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(loginTimeout), 0);
    }
    ~LoginTimeoutConnection() {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    LoginTimeoutConnection(const LoginTimeoutConnection&) = delete;
    LoginTimeoutConnection& operator=(const LoginTimeoutConnection&) = delete;

    SQLRETURN Connect(int port, const std::string& keys) {
        std::string text = "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(port) + ";" + keys;
        return SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                                nullptr, SQL_DRIVER_NOPROMPT);
    }
    SQLHDBC Handle() const { return m_dbc; }

    // The ids of the small table, read over this connection.
    std::vector<std::string> SmallIds() const {
        SQLHSTMT stmt = SQL_NULL_HANDLE;
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt);
        std::vector<std::string> ids;
        char sql[] = "SELECT id FROM small ORDER BY id";
        if (SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql), SQL_NTS))) {
            while (SQL_SUCCEEDED(SQLFetch(stmt))) {
                char id[32];
                SQLLEN indicator = 0;
                SQLGetData(stmt, 1, SQL_C_CHAR, id, sizeof id, &indicator);
                ids.emplace_back(id);
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return ids;
    }

private:
    SQLHENV m_env = SQL_NULL_HANDLE;
    SQLHDBC m_dbc = SQL_NULL_HANDLE;
};

// The server answers the connect's first statement late, or the close of it (on HiveServer1, the rows
// of its first fetch): the login time-out and ConnectionTestTimeout each bound the whole connect, with
// an error of its own, where the connect used to wait for the answer. The handle then connects and
// serves.
TEST(ServerTimeouts, LoginAndConnectionTestTimeoutsBoundTheWholeConnect) {
    const Testing::Watchdog watchdog(seconds(240), "a connect past its time-out");
    struct Server {
        std::string name;
        std::vector<std::string> arguments;
        std::string keys;
        bool hs1;
    };
    std::vector<Server> servers;
    for (const ServerTransport& transport : AllTransports()) {
        for (const char* fault : {"slow=8000", "stall-reply=CloseOperation:8000"}) {
            servers.push_back({std::string(transport.name) + " " + fault,
                               Joined(transport.serverArguments, {"--fault", fault}), transport.keys, false});
        }
    }
    servers.push_back({"HiveServer1", {"--fault", "stall-reply=fetchN:8000"}, "SparkServerType=1;", true});
    // Each case waits for its time-out: the servers run side by side.
    std::vector<std::thread> threads;
    for (const Server& each : servers) {
        threads.emplace_back([each] {
            const struct {
                const char* name;
                SQLULEN loginTimeout;
                const char* keys;
                const char* state;
                const char* text;
            } limits[] = {
                {"login time-out", 2, "", "HYT00", "within the login time-out"},
                {"connection test time-out", 0, "ConnectionTestTimeout=2;", "HYT01",
                 "within the connection test time-out"},
            };
            for (const auto& limit : limits) {
                SCOPED_TRACE(each.name + ", " + limit.name);
                TestServerProcess server(Joined(each.arguments, {"--fault-times", "1"}));
                const int port = each.hs1 ? server.Hs1Port() : server.Hs2Port();
                LoginTimeoutConnection connection(limit.loginTimeout);
                // The first of two equal keys counts: SASL names its own mechanism.
                const std::string keys = each.keys + "AuthMech=0;" + limit.keys + "UseNativeQuery=1;";
                const auto start = Clock::now();
                EXPECT_EQ(connection.Connect(port, keys), SQL_ERROR);
                const auto waited = Clock::now() - start;
                const std::string diagnostics = Diagnostics(SQL_HANDLE_DBC, connection.Handle());
                EXPECT_EQ(HeldHandleState(SQL_HANDLE_DBC, connection.Handle()), limit.state) << diagnostics;
                EXPECT_NE(diagnostics.find(limit.text), std::string::npos) << diagnostics;
                EXPECT_GE(waited, milliseconds(1900));
                EXPECT_LT(waited, seconds(5));
                ASSERT_TRUE(SQL_SUCCEEDED(connection.Connect(port, keys)))
                    << Diagnostics(SQL_HANDLE_DBC, connection.Handle());
                EXPECT_EQ(connection.SmallIds(), (std::vector<std::string>{"1", "2", "3"}));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// The receive time-out (milliseconds, 0: none) of each of this process's sockets that are connected
// to the port: the driver's connections to the test server there.
std::vector<int> ReceiveTimeoutsTo(int port) {
    std::vector<int> timeouts;
    // Other threads open and close descriptors meanwhile: an entry that goes is skipped, never thrown.
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
         entry.increment(error)) {
        const int fd = std::stoi(entry->path().filename().string());
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != port) {
            continue;
        }
        timeval timeout{};
        socklen_t size = sizeof timeout;
        if (getsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, &size) == 0) {
            timeouts.push_back(static_cast<int>(timeout.tv_sec * 1000 + timeout.tv_usec / 1000));
        }
    }
    return timeouts;
}

// Runs the call on a thread of its own and, from half a second after it started until it returns,
// watches the receive time-outs of the sockets to the port: the longest any of them would wait, in
// milliseconds (INT_MAX for one that waits for ever), 0 when the call was over before.
int LongestWaitDuring(int port, const std::function<void()>& call) {
    std::atomic<bool> done{false};
    const auto start = Clock::now();
    std::thread runner([&] {
        call();
        done = true;
    });
    int longest = 0;
    while (!done) {
        if (Clock::now() - start >= milliseconds(500)) {
            for (const int timeout : ReceiveTimeoutsTo(port)) {
                longest = std::max(longest, timeout == 0 ? INT_MAX : timeout);
            }
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    runner.join();
    return longest;
}

// A close is never long, so it waits on a server that holds its reply no longer than SocketTimeout
// where the connection names one, and no longer than 30 s where it names none, although the
// connection's statements then wait for ever, as a long one must; the calls of the connect likewise.
// Where a bound ends the wait, the connection serves the next statement.
TEST(ServerTimeouts, ClosesAndConnectCallsWaitNoLongerThanTheirBound) {
    const Testing::Watchdog watchdog(seconds(240), "a close of a server that holds its reply");
    struct Kind {
        ServerTransport transport;
        bool hs1;
        // The close of a statement's result, and of the session where there is one.
        std::vector<const char*> closes;
        std::vector<const char*> connectCalls;
    };
    std::vector<Kind> kinds;
    for (const ServerTransport& transport : AllTransports()) {
        // The connect asks for the server's name and closes the statement that reads its environment.
        kinds.push_back(
            {transport, false, {"CloseOperation", "CloseSession"}, {"GetInfo", "CloseOperation"}});
    }
    kinds.push_back({{"HiveServer1", {}, "SparkServerType=1;"}, true, {"clean"}, {"fetchN"}});
    // The kinds run side by side: each case waits on a held reply.
    std::vector<std::thread> threads;
    for (const Kind& kind : kinds) {
        threads.emplace_back([kind] {
            const std::string synchronous = kind.transport.keys + "ForceSynchronousExec=1;UseNativeQuery=1;";
            const struct {
                const char* keys;
                int stallMilliseconds;
            } bounds[] = {{"SocketTimeout=1;", 10000}, {"", 2000}};
            TestServerProcess server(kind.transport.serverArguments);
            const int port = kind.hs1 ? server.Hs1Port() : server.Hs2Port();
            {
                SCOPED_TRACE(std::string(kind.transport.name) + " a long statement");
                DriverManagerConnection connection(port, synchronous);
                DriverManagerStatement statement(connection);
                const std::string slow = "/*+ fault=slow=2000 */ SELECT id FROM small ORDER BY id";
                EXPECT_EQ(LongestWaitDuring(
                              port, [&] { EXPECT_EQ(QueryRowsStep(statement, slow), kHeldSmallIds); }),
                          INT_MAX);
            }
            for (const char* call : kind.closes) {
                for (const auto& bound : bounds) {
                    SCOPED_TRACE(std::string(kind.transport.name) + " " + call + " " + bound.keys);
                    auto connection =
                        std::make_unique<DriverManagerConnection>(port, synchronous + bound.keys);
                    ASSERT_TRUE(connection->Connected()) << connection->Error();
                    auto statement = std::make_unique<DriverManagerStatement>(*connection);
                    // The result stays open, so that freeing the statement closes it.
                    ASSERT_TRUE(SQL_SUCCEEDED(
                        ExecDirectStep(*statement, "/*+ fault=stall-reply=" + std::string(call) + ":" +
                                                       std::to_string(bound.stallMilliseconds) +
                                                       " */ SELECT id FROM small ORDER BY id")))
                        << statement->Error();
                    EXPECT_EQ(FetchSteps(*statement), kHeldSmallIds);
                    const bool session = std::string(call) == "CloseSession";
                    if (session) {
                        statement.reset();
                    }
                    const auto start = Clock::now();
                    const int longest = LongestWaitDuring(port, [&] {
                        if (session) {
                            connection.reset();
                        } else {
                            statement.reset();
                        }
                    });
                    const auto waited = Clock::now() - start;
                    if (bound.stallMilliseconds > 5000) {
                        EXPECT_LT(waited, seconds(4));
                    } else {
                        EXPECT_EQ(longest, 30000);
                    }
                    if (connection == nullptr) {
                        connection =
                            std::make_unique<DriverManagerConnection>(port, synchronous + bound.keys);
                    }
                    ExpectServesNext(*connection);
                }
            }
            for (const char* call : kind.connectCalls) {
                SCOPED_TRACE(std::string(kind.transport.name) + " the connect's " + call);
                TestServerProcess held(
                    Joined(kind.transport.serverArguments,
                           {"--fault", "stall-reply=" + std::string(call) + ":2000", "--fault-times", "1"}));
                const int heldPort = kind.hs1 ? held.Hs1Port() : held.Hs2Port();
                std::unique_ptr<DriverManagerConnection> connection;
                EXPECT_EQ(LongestWaitDuring(heldPort,
                                            [&] {
                                                connection = std::make_unique<DriverManagerConnection>(
                                                    heldPort, synchronous + "SocketTimeout=0;");
                                            }),
                          30000);
                ASSERT_TRUE(connection->Connected()) << connection->Error();
                ExpectServesNext(*connection);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// A polled statement's fetch is as long as its rows take: where the connection names no SocketTimeout
// it waits for ever, as the fetch of a statement that is not polled does, so that nothing cuts it and
// sends it again; where it names one, that bounds the fetch.
TEST(ServerTimeouts, PolledStatementsWaitForTheirRowsAsLongAsTheirSocketTimeOut) {
    const Testing::Watchdog watchdog(seconds(120), "a polled statement whose rows come late");
    std::vector<std::thread> threads;
    for (const ServerTransport& transport : AllTransports()) {
        threads.emplace_back([transport] {
            TestServerProcess server(transport.serverArguments);
            const struct {
                const char* keys;
                int wait;
            } bounds[] = {{"", INT_MAX}, {"SocketTimeout=5;", 5000}};
            for (const auto& bound : bounds) {
                SCOPED_TRACE(std::string(transport.name) + " " + bound.keys);
                DriverManagerConnection connection(
                    server.Hs2Port(), transport.keys + bound.keys +
                                          "EnableAsyncExec=1;AsyncExecPollInterval=20;UseNativeQuery=1;");
                ASSERT_TRUE(connection.Connected()) << connection.Error();
                DriverManagerStatement statement(connection);
                std::vector<StepRow> rows;
                EXPECT_EQ(LongestWaitDuring(server.Hs2Port(),
                                            [&] {
                                                rows = QueryRowsStep(statement,
                                                                     "/*+ fault=slow-fetch=1500 */ "
                                                                     "SELECT id FROM small ORDER BY id");
                                            }),
                          bound.wait);
                EXPECT_EQ(rows, kHeldSmallIds);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
