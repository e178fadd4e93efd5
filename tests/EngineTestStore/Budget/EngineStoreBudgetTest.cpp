// The engine-backed store through the unixODBC Driver Manager under small memory budgets. Each run is a
// child process of its own (EngineStoreBudgetWorkload, which checks every row it reads): the budget is
// read once per process, and the peak resident memory compared here is the child's whole.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

struct BudgetRun {
    // Of the workload; 0 when every check held.
    int exitCode = -1;
    std::string errors;
    // The child's peak resident memory, in KiB.
    long peakKilobytes = 0;
};

// Runs the workload with its errors collected. AddressSanitizer keeps freed memory in a quarantine and
// per-thread caches that would count as resident whatever the program holds; the child runs without
// them, so that its peak shows what the driver keeps.
BudgetRun RunBudgetWorkload(int limitMegabytes, int rows) {
    std::string program = EndToEnd::RequiredEnvironment("ORVEX_BUDGET_WORKLOAD");
    std::string limit = std::to_string(limitMegabytes);
    std::string count = std::to_string(rows);
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string sanitizerOptions = std::string(inherited != nullptr ? inherited : "") +
                                         ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], 2);
        setenv("ASAN_OPTIONS", sanitizerOptions.c_str(), 1);
        char* argv[] = {program.data(), limit.data(), count.data(), nullptr};
        execv(argv[0], argv);
        _exit(127);
    }
    close(errors[1]);
    if (child < 0) {
        close(errors[0]);
        throw std::runtime_error("cannot start " + program);
    }
    BudgetRun run;
    char buffer[4096];
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            run.errors.append(buffer, static_cast<size_t>(got));
        }
    }
    close(errors[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

// A table filled, a second one made beside it, an ORDER BY and a DISTINCT ... ORDER BY over the first:
// under budgets where the table and the sort each hold their share, every query swaps and gives every row
// in order, and no swap file outlives its cursor (all checked by the workload).
TEST(EngineStoreBudget, SmallBudgetsSwapInsteadOfRefusingMemory) {
    constexpr int kBudgetFaultRows = 150000;
    for (int limitMegabytes : {4, 8}) {
        SCOPED_TRACE(std::to_string(limitMegabytes) + " MB");
        const BudgetRun run = RunBudgetWorkload(limitMegabytes, kBudgetFaultRows);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
    }
}

// Ten times the rows under the same small budget: the rows beyond what the budget holds live in swap
// files, so the peak grows by no more than the budget itself (which the smaller run may not have filled),
// plus a quarter of it for the sanitizer's shadow of that memory and allocator slack. Anything the driver
// kept per row would show: the margin is about 11 bytes for each of the 900,000 extra rows.
TEST(EngineStoreBudget, PeakMemoryDoesNotGrowWithTheRowsUnderABudget) {
    constexpr int kPeakBudgetMegabytes = 8;
    constexpr long kPeakMarginKilobytes = kPeakBudgetMegabytes * 1024 * 5 / 4;
    const BudgetRun smaller = RunBudgetWorkload(kPeakBudgetMegabytes, 100000);
    ASSERT_EQ(smaller.exitCode, 0) << smaller.errors;
    const BudgetRun larger = RunBudgetWorkload(kPeakBudgetMegabytes, 1000000);
    ASSERT_EQ(larger.exitCode, 0) << larger.errors;
    EXPECT_LE(larger.peakKilobytes, smaller.peakKilobytes + kPeakMarginKilobytes)
        << "peak of 100,000 rows " << smaller.peakKilobytes << " KiB, of 1,000,000 rows "
        << larger.peakKilobytes << " KiB";
    std::printf("peak resident memory under %d MB: 100,000 rows %ld KiB, 1,000,000 rows %ld KiB\n",
                kPeakBudgetMegabytes, smaller.peakKilobytes, larger.peakKilobytes);
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
