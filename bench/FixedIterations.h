// FixedIterations: lets a benchmark run an exact number of iterations when ORVEX_BENCH_ITERATIONS is
// set, so that an instruction count taken under callgrind (scripts/bench-instructions) can be divided
// by a known count. Without the variable the library picks the iterations and times as usual.
#pragma once

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace OrvexBench {

inline void FixedIterations(benchmark::internal::Benchmark* io_benchmark) {
    const char* text = std::getenv("ORVEX_BENCH_ITERATIONS");
    if (text == nullptr) {
        return;
    }
    const long long count = std::strtoll(text, nullptr, 10);
    if (count > 0) {
        io_benchmark->Iterations(static_cast<benchmark::IterationCount>(count));
    }
}

}  // namespace OrvexBench
