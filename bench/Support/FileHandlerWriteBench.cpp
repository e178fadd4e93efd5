// One trace line through the log handler against the bare formatted write(2) of the same line.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Support/FileHandler.h"

namespace {

using Orvex::Support::FileHandler;
using Orvex::Support::orvex_wstring;

std::string MakeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void Log(FileHandler& in_handler, const char* in_format, ...) __attribute__((format(printf, 2, 3)));
void Log(FileHandler& in_handler, const char* in_format, ...) {
    va_list args;
    va_start(args, in_format);
    in_handler.Write(in_format, args);
    va_end(args);
}

constexpr char kFormat[] = "Dec 16 21:40:00.000 TRACE 12345 Orvex::ODBC::Statement::%s: row %lld of %d";

void HandlerWriteLine(benchmark::State& state) {
    const std::string dir = MakeDirectory();
    {
        // Rolled over at 64 MiB into 2 files, so long runs never fill the disk.
        FileHandler handler(orvex_wstring(dir + "/bench.log"), 64u << 20, 2);
        long long row = 0;
        for (auto _ : state) {
            Log(handler, kFormat, "SQLFetch", ++row, 1000);
        }
    }
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(HandlerWriteLine);

void BareFormattedWrite(benchmark::State& state) {
    const std::string dir = MakeDirectory();
    const int fd = ::open((dir + "/bare.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    char line[256];
    long long row = 0;
    for (auto _ : state) {
        const int n = std::snprintf(line, sizeof(line), kFormat, "SQLFetch", ++row, 1000);
        line[n] = '\n';
        benchmark::DoNotOptimize(::write(fd, line, static_cast<size_t>(n) + 1));
        if ((row & 0xFFFFF) == 0) {
            benchmark::DoNotOptimize(::ftruncate(fd, 0));
        }
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BareFormattedWrite);

}  // namespace
