// A trace line that the log's level drops, as every ODBC call makes one, beside the bare comparison
// of two levels: the gate must cost no more than that plus a call, and format nothing.
#include <string>

#include <benchmark/benchmark.h>

#include "../FixedIterations.h"
#include "DSI/DSILog.h"

namespace {

using Orvex::DSI::DSILog;

void DroppedTraceLine(benchmark::State& state) {
    // The level drops every trace line, so no file is written; the name is never opened at LOG_OFF.
    DSILog log(std::string("/dev/null"), Orvex::Support::LOG_OFF, "Orvex");
    log.SetLogLevel(Orvex::Support::LOG_ERROR);
    const char* table = "SALES";
    for (auto _ : state) {
        log.LogTrace("Orvex::ODBC", "SQLFetch", "SQLFetch", "table %s row %d", table, 7);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(DroppedTraceLine)->Apply(OrvexBench::FixedIterations);

void BareLevelComparison(benchmark::State& state) {
    volatile int level = Orvex::Support::LOG_ERROR;
    int written = 0;
    for (auto _ : state) {
        if (level >= Orvex::Support::LOG_TRACE) {
            ++written;
        }
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BareLevelComparison)->Apply(OrvexBench::FixedIterations);

}  // namespace
