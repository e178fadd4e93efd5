// DSIExtOperationTracker: the data pushed for data-at-execution parameters, with the count of running
// operations that keeps a cancel from freeing data an operation still reads.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "DSI/IParameterSource.h"
#include "SQLEngine/DSIExt/PushedParamChunk.h"
#include "Support/CriticalSection.h"

namespace Orvex::SQLEngine {

// Every member is guarded by the tracker's own lock, which is always taken after the executor's lock,
// never before it.
class DSIExtOperationTracker {
public:
    // While a handle lives it counts as one running operation; its end may carry out a pending clear.
    class OperationHandle {
    public:
        explicit OperationHandle(DSIExtOperationTracker* tracker) : m_tracker(tracker) {}
        ~OperationHandle() {
            if (m_tracker != nullptr) {
                m_tracker->ReleaseOperation();
            }
        }
        OperationHandle(OperationHandle&& other) noexcept : m_tracker(other.m_tracker) {
            other.m_tracker = nullptr;
        }
        OperationHandle(const OperationHandle&) = delete;
        OperationHandle& operator=(const OperationHandle&) = delete;
        OperationHandle& operator=(OperationHandle&&) = delete;

    private:
        DSIExtOperationTracker* m_tracker;
    };

    DSIExtOperationTracker();
    ~DSIExtOperationTracker();

    DSIExtOperationTracker(const DSIExtOperationTracker&) = delete;
    DSIExtOperationTracker& operator=(const DSIExtOperationTracker&) = delete;

    OperationHandle AddOperation();
    // Discards the pushed data now, or when the last running operation ends.
    void RequestClear();

    // Appends a copy of the piece the source holds now to (set, its parameter). The caller holds an
    // operation handle.
    void AddChunk(uint64_t parameterSet, DSI::IParameterSource& source);
    // Joins the pieces of each parameter into one; see the executor for the rules. The caller holds an
    // operation handle.
    void FinalizeChunks();
    // The pushed data of one set, or null; valid while the caller's operation handle lives.
    const PushedParamSet* GetParameterSet(uint64_t parameterSet);

    // A block of the memory budget; a refusal throws "PushedParamDataNoMemory" (HY001).
    static DSI::MemoryFileBlock* ReserveBuffer(uint64_t size);

    uint64_t GetRunningOperationCount();
    bool HasPushedData();

private:
    void ReleaseOperation();
    // The caller holds the lock.
    void ClearPushedData();

    Support::CriticalSection m_lock;
    uint64_t m_runningOperations = 0;
    bool m_clearPending = false;
    std::map<uint64_t, PushedParamSet> m_data;
};

}  // namespace Orvex::SQLEngine
