// The test server streaming the whole `bench` table to a client over loopback: the client only
// decodes the blocks, so the figure is the server's rate (it must stay above 1,000,000 rows/s so
// that driver benchmarks measure the driver).
#include <time.h>

#include <benchmark/benchmark.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>

#include "TCLIService.h"
#include "TestServer/TestServer.h"

namespace {

namespace hs2 = apache::hive::service::cli::thrift;
namespace transport = apache::thrift::transport;

int64_t StreamBench(int port, int64_t blockRows) {
    auto socket = std::make_shared<transport::TSocket>("127.0.0.1", port);
    auto buffered = std::make_shared<transport::TBufferedTransport>(socket, 1 << 20, 1 << 16);
    hs2::TCLIServiceClient client(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(buffered));
    buffered->open();
    hs2::TOpenSessionReq open;
    hs2::TOpenSessionResp session;
    client.OpenSession(session, open);
    hs2::TExecuteStatementReq execute;
    execute.sessionHandle = session.sessionHandle;
    execute.statement = "SELECT id, big, d, s, ts, dec FROM bench";
    hs2::TExecuteStatementResp executed;
    client.ExecuteStatement(executed, execute);
    hs2::TFetchResultsReq fetch;
    fetch.operationHandle = executed.operationHandle;
    fetch.maxRows = blockRows;
    int64_t rows = 0;
    while (true) {
        hs2::TFetchResultsResp block;
        client.FetchResults(block, fetch);
        const size_t n = block.results.columns.empty() ? 0 : block.results.columns[0].i32Val.values.size();
        rows += static_cast<int64_t>(n);
        if (n == 0 || !block.hasMoreRows) {
            break;
        }
    }
    buffered->close();
    return rows;
}

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Besides the wall-clock rate, "server_rows_per_cpu_s" counts rows per CPU second of the server's
// threads (the process's CPU time less the client's), which a busy machine does not distort.
void BM_StreamBenchTable(benchmark::State& state) {
    Orvex::TestServer::TestServer server{Orvex::TestServer::ServerOptions()};
    server.Start();
    int64_t rows = 0;
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double clientStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) {
        rows += StreamBench(server.Hs2Port(), state.range(0));
    }
    const double serverCpu = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) -
                             (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - clientStart);
    state.SetItemsProcessed(rows);
    state.counters["server_rows_per_cpu_s"] = static_cast<double>(rows) / serverCpu;
}
BENCHMARK(BM_StreamBenchTable)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
