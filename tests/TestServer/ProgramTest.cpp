#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

// The program as a child process, its standard output on a pipe.
class Child {
public:
    explicit Child(std::vector<std::string> arguments) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            static std::string program = ORVEX_TEST_SERVER_PROGRAM;
            argv.push_back(program.data());
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        m_output = fdopen(fds[0], "r");
    }
    ~Child() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_output != nullptr) {
            fclose(m_output);
        }
    }
    std::string Line() {
        char buffer[256] = {};
        return fgets(buffer, sizeof buffer, m_output) != nullptr ? buffer : "";
    }
    int Stop() {
        kill(m_pid, SIGTERM);
        return Wait();
    }
    // SIGTERM, then the exit status once the program has ended within the time; nullopt when it has not.
    std::optional<int> StopWithin(std::chrono::seconds limit) {
        kill(m_pid, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
    int Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t m_pid = -1;
    FILE* m_output = nullptr;
};

TEST(Program, PrintsItsPortsServesAndStopsOnSigterm) {
    Child child({"--hs2-port", "0", "--protocol-version", "7"});
    const std::string line = child.Line();
    int hs2 = 0;
    int hs1 = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "orvex-test-server listening on 127.0.0.1 hs2=%d hs1=%d", &hs2, &hs1),
              2)
        << line;
    {
        Hs2Session session(hs2);
        EXPECT_EQ(session.opened.serverProtocolVersion, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V7);
        EXPECT_EQ(session.Rows(session.Run("SELECT count(*) FROM bench")),
                  (std::vector<std::vector<std::string>>{{"1000000"}}));
        Connection<Apache::Hadoop::Hive::ThriftHiveClient> hive(hs1);
        std::string name;
        hive->getName(name);
        EXPECT_EQ(name, "orvex-test-server");
        // A client still connected does not keep the server from stopping.
        EXPECT_EQ(child.Stop(), 0);
    }
}

// A client that sent a statement without end and went away before the reply leaves its connection's
// thread in the statement: SIGTERM still stops the program, the statement with it.
TEST(Program, StopsOnSigtermWhileAGoneClientsStatementRuns) {
    Child child({"--hs2-port", "0"});
    int hs2 = 0;
    int hs1 = 0;
    const std::string line = child.Line();
    ASSERT_EQ(std::sscanf(line.c_str(), "orvex-test-server listening on 127.0.0.1 hs2=%d hs1=%d", &hs2, &hs1),
              2)
        << line;
    {
        auto socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", hs2);
        Hs2Session session(hs2, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1, nullptr, socket);
        hs2::TExecuteStatementReq req;
        req.sessionHandle = session.handle;
        req.statement = "SELECT count(*) FROM bench a, bench b";
        session.connection->send_ExecuteStatement(req);
        // Long enough for the statement to be under way on the server.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        socket->close();
    }
    const std::optional<int> status = child.StopWithin(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << "the server ignored SIGTERM";
    EXPECT_EQ(*status, 0);
}

TEST(Program, RejectsBadOptions) {
    for (std::vector<std::string> arguments :
         std::vector<std::vector<std::string>>{{"--hs2-port", "70000"},
                                               {"--protocol-version", "9"},
                                               {"--fault", "boom"},
                                               {"--what"},
                                               {"--auth", "kerberos"},
                                               {"--transport", "ftp"},
                                               {"--result-names", "full"},
                                               {"--desc-layout", "mysql"},
                                               {"--cookie-name", "a=b"},
                                               {"--cookie-name", "two words"},
                                               {"--cookie-name", ""},
                                               {"--auth", "plain"},
                                               {"--auth", "plain", "--users", "/nonexistent/users"}}) {
        Child child(arguments);
        EXPECT_EQ(child.Wait(), 2);
    }
}

TEST(Program, LogsInUsersFromItsUsersFile) {
    const std::string users = testing::TempDir() + "orvex-program-users";
    {
        std::ofstream file(users);
        file << "# test users\nann:first:colon-is-the-separator\r\nben:\n";
    }
    Child child({"--auth", "plain", "--users", users});
    int hs2 = 0;
    int hs1 = 0;
    const std::string line = child.Line();
    ASSERT_EQ(std::sscanf(line.c_str(), "orvex-test-server listening on 127.0.0.1 hs2=%d hs1=%d", &hs2, &hs1),
              2)
        << line;
    for (const PlainLogin& login :
         {PlainLogin{"ann", "first:colon-is-the-separator"}, PlainLogin{"ben", ""}}) {
        Hs2Session session(hs2, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, &login);
        EXPECT_EQ(session.Rows(session.Run("SELECT 3")), (std::vector<std::vector<std::string>>{{"3"}}));
    }
    EXPECT_EQ(child.Stop(), 0);
    std::remove(users.c_str());
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
