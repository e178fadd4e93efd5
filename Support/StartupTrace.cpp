#include "Support/StartupTrace.h"

#include <atomic>
#include <cstdio>

namespace Orvex::Support {

namespace {

std::atomic<bool> g_traceToStdErr{false};

}  // namespace

void SetTraceToStdErr(bool on) {
    g_traceToStdErr.store(on, std::memory_order_relaxed);
}

bool IsTraceToStdErr() {
    return g_traceToStdErr.load(std::memory_order_relaxed);
}

void TraceToStdErr(const std::string& text) {
    if (!IsTraceToStdErr()) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace Orvex::Support
