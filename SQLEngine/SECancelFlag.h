// SECancelFlag: the flag through which a cancel request from another thread reaches long-running
// engine work (execution, sorting), and the check that turns a raised flag into the cancel error.
#pragma once

#include <atomic>

namespace Orvex::SQLEngine {

// Set once a cancel was asked for. Written by the cancelling thread and polled without a lock: a late
// read only delays the cancel to the next poll. The type the data source's server contexts poll too, so
// that one flag can stop both the engine's work and the server operations it reads.
using SECancelFlag = std::atomic<bool>;

// Throws SESqlEngineException "OperationCanceled" (HY008).
[[noreturn]] void ThrowOperationCanceled();

// Throws SESqlEngineException "OperationCanceled" (HY008) when the flag is raised; true otherwise.
// Inline: loops poll it for every row they read.
inline bool CheckOperationCanceled(const SECancelFlag& flag) {
    if (flag.load(std::memory_order_acquire)) {
        ThrowOperationCanceled();
    }
    return true;
}

}  // namespace Orvex::SQLEngine
