// "#" tables below Hive 0.14, through the Driver Manager and the driver library built with them on: the
// rows go to a file through the server's WebHDFS endpoint and reach the table by LOAD DATA at the next
// read; a connection that ends with rows never loaded leaves no file behind.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

constexpr char kOldHiveTempDir[] = "/tmp/orvex-old-hive";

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

    // The names of the files in the temporary-table folder, as the WebHDFS endpoint lists them, but the
    // marker each connection keeps there while it lives.
    static std::vector<std::string> DataFiles() {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(OldHiveServer()->WebHdfsPort()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const std::string request = std::string("GET /webhdfs/v1") + kOldHiveTempDir +
                                        "?op=LISTSTATUS&user.name=tester HTTP/1.1\r\nHost: 127.0.0.1\r\n"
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

}  // namespace
}  // namespace Orvex::EndToEnd
