// A SASL login, PLAIN or Kerberos, against a server that does not use SASL, through the Driver Manager:
// such a server never answers the login, so only a time-out ends it, at the first connect and when a
// connection is opened again onto such a server. The wait is the login time-out, else a short one of
// the driver's own, and the error says that the server did not answer the SASL login.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/ServerTransports.h"
#include "EndToEnd/StatementSteps.h"
#include "Kerberos/TestKdc.h"
#include "Watchdog.h"

namespace Orvex::EndToEnd {
namespace {

using Clock = std::chrono::steady_clock;
using Orvex::Test::TestKdc;
using std::chrono::milliseconds;
using std::chrono::seconds;

struct Login {
    const char* name;
    std::vector<std::string> serverArguments;
    std::string keys;
};

// The connection string of a SASL login to the port.
std::string SaslText(int port, const Login& login) {
    return "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(port) + ";ThriftTransport=1;" +
           login.keys;
}

TEST(SaslLoginWait, AServerWithoutSaslIsNamedWithinTheLoginTimeoutOrAShortWait) {
    const Testing::Watchdog watchdog(seconds(120), "SASL logins against a server without SASL");
    TestKdc kdc;
    kdc.Kinit(TestKdc::kClient);
    const std::vector<ServerTransport> transports = AllTransports();
    const Login logins[] = {
        {"PLAIN", transports[1].serverArguments, "AuthMech=3;UID=alice;PWD=secret;"},
        {"Kerberos",
         {"--auth", "kerberos", "--keytab", kdc.ServiceKeytab(), "--principal", TestKdc::kService},
         "AuthMech=1;KrbServiceName=orvex;KrbHostFQDN=service.orvex.test;KrbRealm=" +
             std::string(TestKdc::kRealm) + ";"},
    };
    const TestServerProcess plain;
    const struct {
        const char* name;
        bool reopened;
        SQLULEN loginTimeout;
        int64_t atMostMs;
    } roads[] = {
        {"first connect, login time-out", false, 3, 6000},
        {"first connect, no login time-out", false, 0, 15000},
        {"opened again, login time-out", true, 3, 6000},
        {"opened again, no login time-out", true, 0, 15000},
    };
    // Each case waits for its time-out: they run side by side.
    std::vector<std::thread> threads;
    for (const Login& login : logins) {
        for (const auto& road : roads) {
            threads.emplace_back([&login, &road, &plain] {
                SCOPED_TRACE(std::string(login.name) + ", " + road.name);
                std::unique_ptr<TestServerProcess> server;
                std::unique_ptr<DriverManagerConnection> connection;
                int port = plain.Hs2Port();
                if (road.reopened) {
                    server = std::make_unique<TestServerProcess>(login.serverArguments);
                    port = server->Hs2Port();
                    connection = std::make_unique<DriverManagerConnection>(
                        DriverManagerConnection::ConnectionText{SaslText(port, login), road.loginTimeout});
                    ASSERT_TRUE(connection->Connected()) << connection->Error();
                    EXPECT_EQ(ConnectionRowsStep(*connection, "SELECT 'sasl'"),
                              (std::vector<StepRow>{{"sasl"}}));
                    // The server is replaced on its port by one without SASL.
                    server.reset();
                    server = std::make_unique<TestServerProcess>(
                        std::vector<std::string>{"--hs2-port", std::to_string(port)});
                }
                const auto start = Clock::now();
                std::string error;
                if (road.reopened) {
                    DriverManagerStatement statement(*connection);
                    EXPECT_FALSE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT 'sasl'")));
                    error = statement.Error();
                } else {
                    connection = std::make_unique<DriverManagerConnection>(
                        DriverManagerConnection::ConnectionText{SaslText(port, login), road.loginTimeout});
                    EXPECT_FALSE(connection->Connected());
                    error = connection->Error();
                }
                const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
                EXPECT_LT(waited, road.atMostMs) << error;
                if (road.reopened || road.loginTimeout == 0) {
                    EXPECT_NE(error.find("did not answer the SASL login"), std::string::npos) << error;
                    EXPECT_NE(error.find("ThriftTransport=0"), std::string::npos) << error;
                } else {
                    EXPECT_NE(error.find("HYT00"), std::string::npos) << error;
                }
            });
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
