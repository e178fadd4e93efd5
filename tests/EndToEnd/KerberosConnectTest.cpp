// Kerberos logins through the Driver Manager, over SASL and HTTP, against a throw-away KDC: a login that
// succeeds, and one whose KDC stays silent, where the Kerberos library's own wait outlasts the login
// time-out.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/ServerTransports.h"
#include "EndToEnd/SilentListener.h"
#include "EndToEnd/StatementSteps.h"
#include "Kerberos/TestKdc.h"
#include "Watchdog.h"

namespace Orvex::EndToEnd {
namespace {

using Clock = std::chrono::steady_clock;
using Orvex::Test::TestKdc;
using std::chrono::seconds;

// The server's principal and the connection's keys for it, over SASL or HTTP.
std::vector<ServerTransport> KerberosTransports(const TestKdc& kdc) {
    const std::vector<std::string> kerberos{"--auth",      "kerberos",       "--keytab", kdc.ServiceKeytab(),
                                            "--principal", TestKdc::kService};
    const std::string keys = "AuthMech=1;KrbServiceName=orvex;KrbHostFQDN=service.orvex.test;KrbRealm=" +
                             std::string(TestKdc::kRealm) + ";";
    return {
        {"SASL", kerberos, keys + "ThriftTransport=1;"},
        {"HTTP", Joined({"--transport", "http"}, kerberos), keys + "ThriftTransport=2;HTTPPath=cliservice;"},
    };
}

// Points the Kerberos library of this process at a KDC that takes every request and answers none, with
// the shortest wait its configuration allows: UDP only, the TCP port refusing at once.
void UseSilentKdc(const TestKdc& kdc, const SilentListener& silent) {
    const std::string path = kdc.Directory() + "/silent-krb5.conf";
    std::ofstream(path) << "[libdefaults]\n default_realm = " << TestKdc::kRealm
                        << "\n dns_lookup_kdc = false\n dns_lookup_realm = false\n rdns = false\n"
                        << " dns_canonicalize_hostname = false\n[realms]\n " << TestKdc::kRealm
                        << " = {\n  kdc = 127.0.0.1:" << silent.Port() << "\n }\n";
    setenv("KRB5_CONFIG", path.c_str(), 1);
}

// With a ticket-granting ticket, a Kerberos login connects and serves; with the KDC silent when the
// service ticket is asked for, the login time-out cannot end the Kerberos library's wait for it, and the
// error then names the KDC, not a time-out that did not act.
TEST(KerberosConnect, ALoginConnectsAndASilentKdcIsNamedAsWhatWaited) {
    const Testing::Watchdog watchdog(seconds(120), "a Kerberos login with a silent KDC");
    TestKdc kdc;
    kdc.Kinit(TestKdc::kClient);
    const std::vector<ServerTransport> transports = KerberosTransports(kdc);
    std::vector<std::unique_ptr<TestServerProcess>> servers;
    for (const ServerTransport& transport : transports) {
        SCOPED_TRACE(transport.name);
        servers.push_back(std::make_unique<TestServerProcess>(transport.serverArguments));
        DriverManagerConnection connection(servers.back()->Hs2Port(), transport.keys);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        EXPECT_EQ(ConnectionRowsStep(connection, "SELECT 'kerberos'"), (std::vector<StepRow>{{"kerberos"}}));
    }

    // A new credential cache holds the ticket-granting ticket but no service ticket yet.
    kdc.Kinit(TestKdc::kClient);
    const SilentListener silent(SilentListener::Transport::Udp);
    UseSilentKdc(kdc, silent);
    // The library waits the same for each: the transports run side by side.
    std::vector<std::thread> threads;
    for (size_t i = 0; i < transports.size(); ++i) {
        threads.emplace_back([&transports, &servers, i] {
            SCOPED_TRACE(transports[i].name);
            DriverManagerConnection::ConnectionText text{
                "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(servers[i]->Hs2Port()) + ";" +
                    transports[i].keys,
                3};
            const auto start = Clock::now();
            DriverManagerConnection connection(text);
            const auto waited = std::chrono::duration_cast<seconds>(Clock::now() - start).count();
            EXPECT_FALSE(connection.Connected());
            EXPECT_NE(connection.Error().find("KDC"), std::string::npos) << connection.Error();
            EXPECT_EQ(connection.Error().find("time-out"), std::string::npos) << connection.Error();
            EXPECT_EQ(connection.Error().find("HYT00"), std::string::npos) << connection.Error();
            // The library's own wait, longer than the login time-out.
            EXPECT_GT(waited, 5) << connection.Error();
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
