// Statements that change the server's data over a connection that a proxy cuts at every moment of
// their exchange, or that then flaps: counted on the server, none runs twice, and every failure of one
// that ran says that it may have run, on the synchronous and the asynchronous road, over every
// transport.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/FlappingProxy.h"
#include "EndToEnd/ServerTransports.h"
#include "EndToEnd/StatementSteps.h"
#include "SourceTree.h"
#include "Watchdog.h"

namespace Orvex::EndToEnd {
namespace {

using Cut = FlappingProxy::Cut;
using Stage = FlappingProxy::Stage;

// How the server shows what a statement did.
enum class Effect { RowCount, Value, TableMade, TableGone };

struct Change {
    const char* name;
    // Before the statement, over a connection of its own; each names the table "%t".
    std::vector<const char*> setup;
    const char* statement;
    Effect effect;
};

const Change kChanges[] = {
    {"INSERT", {"CREATE TABLE %t (id INT)"}, "INSERT INTO %t VALUES (1)", Effect::RowCount},
    {"UPDATE",
     {"CREATE TABLE %t (id INT)", "INSERT INTO %t VALUES (0)"},
     "UPDATE %t SET id = id + 1",
     Effect::Value},
    {"CREATE", {}, "CREATE TABLE %t (id INT)", Effect::TableMade},
    {"DROP", {"CREATE TABLE %t (id INT)"}, "DROP TABLE %t", Effect::TableGone},
};

struct StageName {
    Stage stage;
    const char* name;
};
const StageName kStages[] = {
    {Stage::BeforeRequest, "before request"},
    {Stage::BeforeReply, "before the reply to request"},
    {Stage::AfterReply, "after the reply to request"},
};

struct CutKind {
    const char* name;
    Cut cut;
    int flaps;
};

// Few failed new connections leave a later call one to go on with, after its own retry or the
// statement's; ten leave none.
const CutKind kCuts[] = {
    {"close", Cut::Close, 0},       {"reset", Cut::Reset, 0}, {"flap once", Cut::Flap, 1},
    {"flap 3 times", Cut::Flap, 3}, {"flap", Cut::Flap, 10},
};

struct Road {
    const char* name;
    const char* keys;
    // HiveServer1 has only the synchronous road.
    bool hs1;
};

// The asynchronous road is the one the test server's version leads the driver to by itself.
const Road kRoads[] = {
    {"synchronous", "ForceSynchronousExec=1;", true},
    {"asynchronous", "", false},
};

struct CutTransport {
    ServerTransport transport;
    bool tls = false;
    bool hs1 = false;
};

std::string Named(std::string text, const std::string& table) {
    for (size_t at = text.find("%t"); at != std::string::npos; at = text.find("%t", at)) {
        text.replace(at, 2, table);
    }
    return text;
}

// The folder of the proxy's certificate, made once.
const std::filesystem::path& Certificates() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = PrivateOdbcFolder() / "cut-certificates";
        std::filesystem::create_directories(made);
        if (std::system((Testing::MakeTestCertsCommand() + " " + made.string() + " >/dev/null").c_str()) !=
            0) {
            throw std::runtime_error("make-test-certs failed");
        }
        return made;
    }();
    return folder;
}

std::vector<CutTransport> CutTransports() {
    std::vector<CutTransport> transports;
    for (const ServerTransport& transport : AllTransports()) {
        transports.push_back({transport});
        if (transport.name != std::string("SASL")) {
            CutTransport tls{transport, true};
            tls.transport.name =
                transport.name == std::string("binary") ? "binary over TLS" : "HTTP over TLS";
            transports.push_back(tls);
        }
    }
    transports.push_back({{"HiveServer1", {}, "SparkServerType=1;"}, false, true});
    return transports;
}

// How many times the statement ran, as the server shows it; -1 where it cannot tell.
int TimesRun(const DriverManagerConnection& direct, Effect effect, const std::string& table) {
    DriverManagerStatement statement(direct);
    const bool read = SQL_SUCCEEDED(ExecDirectStep(
        statement, effect == Effect::Value ? "SELECT id FROM " + table : "SELECT count(*) FROM " + table));
    const std::vector<StepRow> rows = read ? FetchSteps(statement) : std::vector<StepRow>{};
    switch (effect) {
    case Effect::RowCount:
    case Effect::Value:
        return rows.size() == 1 ? std::atoi(rows[0][0].c_str()) : -1;
    case Effect::TableMade:
        return read ? 1 : 0;
    case Effect::TableGone:
        return read ? 0 : 1;
    }
    return -1;
}

// Every change, cut at every moment and in every way, over one transport and road.
void CutEveryMoment(const CutTransport& cutTransport, const Road& road, const TestServerProcess& server,
                    FlappingProxy& proxy, int& tableNumber) {
    const ServerTransport& transport = cutTransport.transport;
    const int serverPort = cutTransport.hs1 ? server.Hs1Port() : server.Hs2Port();
    const std::string tlsKeys =
        cutTransport.tls ? "SSL=1;TrustedCerts=" + (Certificates() / "ca.pem").string() + ";" : "";
    DriverManagerConnection direct(serverPort, transport.keys + "UseNativeQuery=1;");
    DriverManagerConnection cut(proxy.Port(), transport.keys + tlsKeys + road.keys + "UseNativeQuery=1;");
    ASSERT_TRUE(direct.Connected()) << direct.Error();
    ASSERT_TRUE(cut.Connected()) << cut.Error();
    for (const Change& change : kChanges) {
        for (int request = 0; request < 3; ++request) {
            for (const StageName& stage : kStages) {
                for (const CutKind& kind : kCuts) {
                    const std::string table = "cut_" + std::to_string(++tableNumber);
                    SCOPED_TRACE(std::string(transport.name) + ", " + road.name + ", " + change.name + ", " +
                                 kind.name + " " + stage.name + " " + std::to_string(request) + " (" + table +
                                 ")");
                    for (const char* setup : change.setup) {
                        DriverManagerStatement statement(direct);
                        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, Named(setup, table))))
                            << statement.Error();
                    }
                    proxy.Arm(table, {request, stage.stage}, kind.cut, kind.flaps);
                    std::string error;
                    SQLRETURN rc;
                    {
                        DriverManagerStatement statement(cut);
                        rc = ExecDirectStep(statement, Named(change.statement, table));
                        error = rc == SQL_ERROR ? statement.Error() : "";
                    }
                    proxy.Disarm();
                    const int times = TimesRun(direct, change.effect, table);
                    if (SQL_SUCCEEDED(rc)) {
                        EXPECT_EQ(times, 1);
                    } else {
                        EXPECT_EQ(rc, SQL_ERROR);
                        EXPECT_TRUE(times == 0 || times == 1) << times << " " << error;
                        if (times != 0) {
                            EXPECT_NE(error.find("(104022) "), std::string::npos) << error;
                        }
                    }
                }
            }
        }
    }
    DriverManagerStatement statement(cut);
    EXPECT_EQ(QueryRowsStep(statement, "SELECT id FROM small ORDER BY id"), kSmallIds);
}

TEST(CutConnection, NoStatementRunsTwiceAndEveryOneThatRanSaysItMayHave) {
    const Testing::Watchdog watchdog(std::chrono::seconds(280), "statements over a connection that is cut");
    const std::vector<CutTransport> transports = CutTransports();
    Certificates();
    // Each transport has a server and a proxy of its own: they run side by side.
    std::vector<std::thread> threads;
    for (const CutTransport& transport : transports) {
        threads.emplace_back([&transport] {
            TestServerProcess server(transport.transport.serverArguments);
            const std::filesystem::path& certificates = Certificates();
            FlappingProxy proxy(transport.hs1 ? server.Hs1Port() : server.Hs2Port(),
                                transport.tls ? (certificates / "server.pem").string() : "",
                                transport.tls ? (certificates / "server.key").string() : "");
            int tableNumber = 0;
            for (const Road& road : kRoads) {
                if (road.hs1 || !transport.hs1) {
                    CutEveryMoment(transport, road, server, proxy, tableNumber);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
