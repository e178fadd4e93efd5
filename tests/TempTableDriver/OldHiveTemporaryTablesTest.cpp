// "#" tables below Hive 0.14, through the Driver Manager and the driver library built with them on: the
// rows go to a file through the server's WebHDFS endpoint and reach the table by LOAD DATA at the next
// read; a connection that ends with rows never loaded leaves no file behind; a write that fails leaves
// nothing a later read takes for a row.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

constexpr char kOldHiveTempDir[] = "/tmp/orvex-old-hive";

// SQLite in process: the statements that succeeded against the driver run here too, and the rows a
// read gives are compared with SQLite's.
class SqliteRows {
public:
    SqliteRows() { EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK); }
    ~SqliteRows() { sqlite3_close(m_db); }
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    void Run(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << error;
        sqlite3_free(error);
    }
    // Cells as text, "<NULL>" for NULL, as the driver's rows are read.
    std::vector<StepRow> Rows(const std::string& sql) {
        std::vector<StepRow> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            StepRow& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                row.emplace_back(text == nullptr ? "<NULL>" : reinterpret_cast<const char*>(text));
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

// The native error of a statement's first diagnostic.
SQLINTEGER FirstNativeError(const DriverManagerStatement& statement) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(SQL_HANDLE_STMT, statement.Handle(), 1, state, &native, nullptr, 0, &length);
    return native;
}

class OldHiveTemporaryTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OldHiveServer() = std::make_unique<TestServerProcess>(
            std::vector<std::string>{"--hive-version", "0.13", "--webhdfs-port", "0"});
    }
    static void TearDownTestSuite() { OldHiveServer().reset(); }

    static std::unique_ptr<TestServerProcess>& OldHiveServer() {
        static std::unique_ptr<TestServerProcess> server;
        return server;
    }

    static std::unique_ptr<DriverManagerConnection> ConnectOldHive() {
        auto connection = std::make_unique<DriverManagerConnection>(
            OldHiveServer()->Hs2Port(), "EnableTempTable=1;WebHDFSHost=127.0.0.1;WebHDFSPort=" +
                                            std::to_string(OldHiveServer()->WebHdfsPort()) +
                                            ";HDFSTempTableDir=" + kOldHiveTempDir + ";HDFSUser=tester;");
        EXPECT_TRUE(connection->Connected()) << connection->Error();
        return connection;
    }

    // The whole reply of the WebHDFS endpoint to a request without a body, which must be 200.
    static std::string WebHdfsReply(const std::string& method, const std::string& target) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(OldHiveServer()->WebHdfsPort()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const std::string request = method + " /webhdfs/v1" + target +
                                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n"
                                        "Connection: close\r\n\r\n";
            EXPECT_EQ(send(socket, request.data(), request.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(request.size()));
            char buffer[4096];
            for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) {
                reply.append(buffer, static_cast<size_t>(got));
            }
        }
        close(socket);
        EXPECT_NE(reply.find(" 200 "), std::string::npos) << reply;
        return reply;
    }

    // The next request of op at the name node, or at the data node, fails with 500.
    static void FailNextWebHdfs(const std::string& op, bool atDataNode) {
        WebHdfsReply("PUT", "/?op=FAILNEXT&failop=" + op + (atDataNode ? "&failat=datanode" : ""));
    }

    // The names of the files in the temporary-table folder, as the WebHDFS endpoint lists them, but the
    // marker each connection keeps there while it lives.
    static std::vector<std::string> DataFiles() {
        const std::string reply =
            WebHdfsReply("GET", std::string(kOldHiveTempDir) + "?op=LISTSTATUS&user.name=tester");
        std::vector<std::string> names;
        const std::string member = "\"pathSuffix\":\"";
        for (size_t at = reply.find(member); at != std::string::npos; at = reply.find(member, at)) {
            at += member.size();
            const std::string name = reply.substr(at, reply.find('"', at) - at);
            if (name.size() < 10 || name.compare(name.size() - 10, 10, "_timestamp") != 0) {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(OldHiveTemporaryTables, RowsGoThroughWebHdfsAndLoadAtTheNextRead) {
    auto connection = ConnectOldHive();
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE `#old` (a INT, b VARCHAR(40))")))
        << statement.Error();
    EXPECT_EQ(ExecDirectStep(statement, "CREATE TABLE `#old` (a INT, b VARCHAR(40))"), SQL_ERROR);
    EXPECT_EQ(FirstState(statement), "42S01") << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(
        ExecDirectStep(statement, "INSERT INTO `#old` VALUES (1, 'one'), (2, NULL), (NULL, 'three')")))
        << statement.Error();
    // Text that the row file's own separators and escapes must carry through unchanged.
    ASSERT_EQ(PrepareStep(statement, "INSERT INTO `#old` VALUES (4, ?)"), SQL_SUCCESS) << statement.Error();
    char text[] = "tab\there, line\nfeed, back\\slash \\N";
    SQLLEN textLength = SQL_NTS;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR,
                                               SQL_VARCHAR, 40, 0, text, sizeof text, &textLength)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
    SQLFreeStmt(statement.Handle(), SQL_RESET_PARAMS);
    EXPECT_EQ(DataFiles().size(), 1u) << "the rows wait in one file until the next read";

    EXPECT_EQ(QueryRowsStep(statement, "SELECT a, b FROM `#old` ORDER BY a"),
              (std::vector<StepRow>{{"<NULL>", "three"},
                                    {"1", "one"},
                                    {"2", "<NULL>"},
                                    {"4", "tab\there, line\nfeed, back\\slash \\N"}}));
    EXPECT_TRUE(DataFiles().empty()) << "the read loaded the file into the table";
    // Rows after a read go in the next load, beside the ones loaded before.
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "INSERT INTO `#old` VALUES (5, 'five')")))
        << statement.Error();
    EXPECT_EQ(QueryRowsStep(statement, "SELECT COUNT(*) FROM `#old`"), (std::vector<StepRow>{{"5"}}));

    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "DROP TABLE `#old`"))) << statement.Error();
    EXPECT_EQ(ExecDirectStep(statement, "DROP TABLE `#old`"), SQL_ERROR);
    EXPECT_EQ(FirstState(statement), "42S02") << statement.Error();
}

TEST_F(OldHiveTemporaryTables, ADisconnectWithUnsentRowsLeavesNoFile) {
    {
        auto connection = ConnectOldHive();
        DriverManagerStatement statement(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE `#unsent` (a INT)")))
            << statement.Error();
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "INSERT INTO `#unsent` VALUES (1), (2)")))
            << statement.Error();
        ASSERT_EQ(DataFiles().size(), 1u);
    }
    EXPECT_TRUE(DataFiles().empty());
    // The table went with its connection.
    auto connection = ConnectOldHive();
    DriverManagerStatement statement(*connection);
    EXPECT_EQ(ExecDirectStep(statement, "SELECT a FROM `#unsent`"), SQL_ERROR);
    EXPECT_EQ(FirstState(statement), "42S02") << statement.Error();
}

// Each request of a row's way to the table failing once, at the table's first file, at a file begun after
// a read, and at the read that sends the rows; the statement it hits fails with the WebHDFS error,
// the next ones succeed, and the rows read are those of the statements that succeeded, as SQLite has
// them, for tables of one and of two columns.
TEST_F(OldHiveTemporaryTables, AFailedWriteLeavesNoRowBehind) {
    enum class Stage { FirstFile, NewFile, Read };
    struct FailedRequest {
        const char* name;
        const char* op;
        bool atDataNode;
        Stage stage;
    };
    const FailedRequest requests[] = {
        {"the CREATE of the first file", "CREATE", false, Stage::FirstFile},
        {"the APPEND opening the first file", "APPEND", false, Stage::FirstFile},
        {"the CREATE of a file after a read", "CREATE", false, Stage::NewFile},
        {"the CREATE of a file at the data node", "CREATE", true, Stage::NewFile},
        {"the APPEND opening a file after a read", "APPEND", false, Stage::NewFile},
        {"the APPEND of the rows at the read", "APPEND", true, Stage::Read},
    };
    struct Shape {
        const char* columns;
        const char* select;
        const char* rows[3];
    };
    const Shape shapes[] = {
        {"(a INT, b VARCHAR(10))", "SELECT a, b FROM `#f` ORDER BY a", {"(1, 'x')", "(2, 'y')", "(4, 'w')"}},
        {"(a INT)", "SELECT a FROM `#f` ORDER BY a", {"(1)", "(2)", "(4)"}},
    };
    auto connection = ConnectOldHive();
    for (const FailedRequest& request : requests) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(request.name) + ", table " + shape.columns);
            SqliteRows reference;
            DriverManagerStatement statement(*connection);
            const auto succeeds = [&](const std::string& sql) {
                ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql)))
                    << sql << ": " << statement.Error();
                reference.Run(sql);
            };
            const auto fails = [&](const std::string& sql) {
                EXPECT_EQ(ExecDirectStep(statement, sql), SQL_ERROR) << sql;
                EXPECT_EQ(FirstNativeError(statement), 107201) << statement.Error();
                SQLFreeStmt(statement.Handle(), SQL_CLOSE);
            };
            const std::string insert = "INSERT INTO `#f` VALUES ";
            succeeds(std::string("CREATE TABLE `#f` ") + shape.columns);
            if (request.stage == Stage::FirstFile) {
                FailNextWebHdfs(request.op, request.atDataNode);
                fails(insert + shape.rows[1]);
                succeeds(insert + shape.rows[0]);
            } else {
                succeeds(insert + shape.rows[0]);
                if (request.stage == Stage::NewFile) {
                    EXPECT_EQ(QueryRowsStep(statement, shape.select), reference.Rows(shape.select));
                    FailNextWebHdfs(request.op, request.atDataNode);
                    fails(insert + shape.rows[1]);
                } else {
                    FailNextWebHdfs(request.op, request.atDataNode);
                    fails(shape.select);
                }
            }
            succeeds(insert + shape.rows[2]);
            EXPECT_EQ(QueryRowsStep(statement, shape.select), reference.Rows(shape.select));
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "DROP TABLE `#f`"))) << statement.Error();
        }
    }
}

// A parameter array whose first set meets the failed CREATE of a new file: that set fails, the others
// are written, and the read gives the rows of the sets that succeeded. Rows past the ten mebibytes the
// driver buffers are sent amid the statement, and when that send fails, only the set whose row it was
// is lost: the rows before it are sent with the next.
TEST_F(OldHiveTemporaryTables, AFailedWriteInAParameterArrayLosesOnlyItsOwnSet) {
    struct ArrayCase {
        const char* name;
        const char* op;
        bool atDataNode;
        SQLULEN sets;
        size_t textLength;
    };
    const ArrayCase cases[] = {
        {"the CREATE of a file after a read", "CREATE", false, 3, 5},
        {"the APPEND of rows past the buffer", "APPEND", true, 170, 65000},
    };
    auto connection = ConnectOldHive();
    for (const ArrayCase& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteRows reference;
        const std::string create = "CREATE TABLE `#p` (a INT, b VARCHAR(65000))";
        const std::string select = "SELECT a, {fn LENGTH(b)} FROM `#p` ORDER BY a";
        const std::string referenceSelect = "SELECT a, LENGTH(b) FROM `#p` ORDER BY a";
        const std::string first = "INSERT INTO `#p` VALUES (0, 'x')";
        DriverManagerStatement statement(*connection);
        for (const std::string& sql : {create, first}) {
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << sql << ": " << statement.Error();
            reference.Run(sql);
        }
        EXPECT_EQ(QueryRowsStep(statement, select), reference.Rows(referenceSelect));

        std::vector<SQLINTEGER> ids(c.sets);
        std::vector<char> texts(c.sets * (c.textLength + 1), 'v');
        std::vector<SQLLEN> lengths(c.sets, static_cast<SQLLEN>(c.textLength));
        std::vector<SQLUSMALLINT> statuses(c.sets, 99);
        for (SQLULEN set = 0; set < c.sets; ++set) {
            ids[set] = static_cast<SQLINTEGER>(set + 1);
        }
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(c.sets), 0);
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAM_STATUS_PTR, statuses.data(), 0);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                   SQL_INTEGER, 0, 0, ids.data(), 0, nullptr)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 2, SQL_PARAM_INPUT, SQL_C_CHAR,
                                                   SQL_VARCHAR, 65000, 0, texts.data(),
                                                   static_cast<SQLLEN>(c.textLength + 1), lengths.data())));
        FailNextWebHdfs(c.op, c.atDataNode);
        const SQLRETURN rc = ExecDirectStep(statement, "INSERT INTO `#p` VALUES (?, ?)");
        EXPECT_TRUE(rc == SQL_SUCCESS_WITH_INFO || rc == SQL_ERROR) << rc;
        // The sets after the failed one may go unused; none but it fails.
        size_t failed = 0;
        for (SQLULEN set = 0; set < c.sets; ++set) {
            if (statuses[set] == SQL_PARAM_SUCCESS || statuses[set] == SQL_PARAM_SUCCESS_WITH_INFO) {
                reference.Run("INSERT INTO `#p` VALUES (" + std::to_string(ids[set]) + ", '" +
                              std::string(c.textLength, 'v') + "')");
            } else if (statuses[set] == SQL_PARAM_ERROR) {
                ++failed;
            }
        }
        EXPECT_EQ(failed, 1u);
        SQLFreeStmt(statement.Handle(), SQL_RESET_PARAMS);
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
        EXPECT_EQ(QueryRowsStep(statement, select), reference.Rows(referenceSelect));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "DROP TABLE `#p`"))) << statement.Error();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
