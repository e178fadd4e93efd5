// The data source test's run against the test server (building the connection string from the main
// dialog and the configuration, connecting, and writing the transcript), beside a bare connection with
// the same string through the same functions. Both reach the same server, started in-process, so the
// server's share is in both counts.
//
// Instructions by callgrind, each round between its start and stop of instrumentation:
//   ORVEX_BENCH_ITERATIONS=20 valgrind --tool=callgrind --instr-atstart=no
//       build/release/bench/QuarnTestDialogBench --benchmark_filter=BM_DataSourceTest
// and the same with BM_BareDriverConnect; the "events" totals compare the two.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include "DSI/DSILoggerBase.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnTestDialog.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "TestServer/TestServer.h"
#include "bench/FixedIterations.h"
#include "tests/Platform/ScriptedDialogHost.h"

namespace {

using Orvex::Platform::DialogWindow;
using Orvex::Quarn::QuarnDSNConfiguration;
using Orvex::Quarn::QuarnOdbcFunctions;
using Orvex::Support::orvex_wstring;
namespace Ids = Orvex::Quarn::QuarnMainDialogIds;

class TestDialogSilentLog : public Orvex::DSI::DSILoggerBase {
public:
    TestDialogSilentLog() : DSILoggerBase(Orvex::Support::LOG_OFF, "", "en-US") {}

protected:
    void WriteLine(Orvex::Support::LogLevel, const char*, const char*, const char*, const char*,
                   va_list) override {}
};

// The server, the configuration and a main dialog showing a direct, unauthenticated connection.
struct TestDialogBench {
    TestDialogBench() : server(Orvex::TestServer::ServerOptions()) {
        server.Start();
        configuration.SetSSL(orvex_wstring(u"0"));
        main.SetItemText(Ids::HOST, u"127.0.0.1");
        main.SetItemText(Ids::PORT, orvex_wstring(std::to_string(server.Hs2Port())).GetAsWString());
        main.AddString(Ids::SERVER_TYPE, u"SharkServer");
        main.AddString(Ids::SERVER_TYPE, u"SharkServer2");
        main.AddString(Ids::SERVER_TYPE, u"SparkThriftServer");
        main.SetCurSel(Ids::SERVER_TYPE, 2);
        main.AddString(Ids::AUTH_MECH, Orvex::Quarn::GetAuthMechName(0));
        main.SetCurSel(Ids::AUTH_MECH, 0);
        main.AddString(Ids::THRIFT_TRANSPORT, Orvex::Quarn::GetThriftTransportName(0));
        main.SetCurSel(Ids::THRIFT_TRANSPORT, 0);
        host.SetScript(Orvex::DriverSupport::DSDialogTemplates::DATA_SOURCE_TEST,
                       [](DialogWindow& window) { window.UserClick(1); });
    }

    Orvex::TestServer::TestServer server;
    TestDialogSilentLog log;
    QuarnDSNConfiguration configuration{orvex_wstring(u"Orvex"), log};
    DialogWindow main{*Orvex::DriverSupport::DSDialogTemplates::Find(
                          Orvex::DriverSupport::DSDialogTemplates::DSN_CONFIGURATION),
                      nullptr, nullptr};
    Orvex::Platform::Testing::ScriptedDialogHost host;
};

TestDialogBench& Bench() {
    static TestDialogBench s_bench;
    return s_bench;
}

void BM_DataSourceTest(benchmark::State& state) {
    TestDialogBench& bench = Bench();
    for (auto _ : state) {
        CALLGRIND_START_INSTRUMENTATION;
        Orvex::Quarn::QuarnTestDialog(bench.configuration).Show(bench.main.GetHandle());
        CALLGRIND_STOP_INSTRUMENTATION;
    }
}
BENCHMARK(BM_DataSourceTest)->Apply(OrvexBench::FixedIterations);

void BM_BareDriverConnect(benchmark::State& state) {
    TestDialogBench& bench = Bench();
    const QuarnOdbcFunctions& functions = QuarnOdbcFunctions::GetDriverFunctions();
    const std::u16string text =
        Orvex::Quarn::BuildTestConnectionString(
            Orvex::Quarn::QuarnTestValues::FromMainDialog(bench.main, bench.configuration),
            bench.configuration)
            .GetAsWString();
    for (auto _ : state) {
        CALLGRIND_START_INSTRUMENTATION;
        std::u16string in = text;
        SQLWCHAR out[1024];
        SQLHENV environment = SQL_NULL_HENV;
        SQLHDBC connection = SQL_NULL_HDBC;
        functions.allocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
        functions.setEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                             0);
        functions.allocHandle(SQL_HANDLE_DBC, environment, &connection);
        if (!SQL_SUCCEEDED(functions.driverConnectW(connection, nullptr,
                                                    reinterpret_cast<SQLWCHAR*>(in.data()), SQL_NTS, out,
                                                    1024, nullptr, SQL_DRIVER_NOPROMPT))) {
            state.SkipWithError("not connected");
        }
        functions.disconnect(connection);
        functions.freeHandle(SQL_HANDLE_DBC, connection);
        functions.freeHandle(SQL_HANDLE_ENV, environment);
        CALLGRIND_STOP_INSTRUMENTATION;
    }
}
BENCHMARK(BM_BareDriverConnect)->Apply(OrvexBench::FixedIterations);

}  // namespace
