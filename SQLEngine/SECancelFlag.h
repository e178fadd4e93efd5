// SECancelFlag: the flag through which a cancel request from another thread reaches long-running
// engine work (execution, sorting), and the check that turns a raised flag into the cancel error.
#pragma once

#include <atomic>
#include <cstdint>

namespace Orvex::SQLEngine {

// 1 once a cancel was asked for, 0 otherwise. Written by the cancelling thread and polled without a
// lock: a late read only delays the cancel to the next poll.
using SECancelFlag = std::atomic<uint8_t>;

// Throws SESqlEngineException "OperationCanceled" (HY008) when the flag is raised; true otherwise.
bool CheckOperationCanceled(const SECancelFlag& flag);

}  // namespace Orvex::SQLEngine
