#include "SQLEngine/DSIExt/DSIExtOperationTracker.h"

#include <cstring>
#include <limits>
#include <utility>

#include "DSI/MemoryFileBlock.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "Support/CriticalSectionLock.h"

namespace Orvex::SQLEngine {

using Support::CriticalSectionLock;

namespace {

constexpr auto kDSIExtOperationTrackerMemoryAllocationError = static_cast<Support::DiagState>(64);  // HY001

// Types whose values may arrive in pieces: character, wide character and binary.
bool IsVariableLengthType(int16_t sqlType) {
    constexpr int16_t kPieceTypes[] = {1, 12, -1, -8, -9, -10, -2, -3, -4};
    for (int16_t type : kPieceTypes) {
        if (type == sqlType) {
            return true;
        }
    }
    return false;
}

[[noreturn]] void DSIExtOperationTrackerThrowSqlError(SESqlErrorId id) {
    throw SESqlErrorException(SESqlError(id));
}

// A block of the memory budget for the pieces' bytes joined; no terminator is added, so a value sent
// in pieces equals the same value sent whole.
PushedParamChunk Join(std::vector<PushedParamChunk>& pieces) {
    const int16_t sqlType = pieces.front().m_sqlType;
    uint64_t total = 0;
    bool allNull = true;
    for (const PushedParamChunk& piece : pieces) {
        if (piece.m_sqlType != sqlType) {
            DSIExtOperationTrackerThrowSqlError(SESqlErrorId::InvalidPushedParamConversion);
        }
        total += piece.m_length;
        allNull = allNull && piece.m_isNull;
    }
    if (!IsVariableLengthType(sqlType)) {
        DSIExtOperationTrackerThrowSqlError(SESqlErrorId::CantPushFixedLengthDataInParts);
    }
    if (total > std::numeric_limits<uint32_t>::max()) {
        DSIExtOperationTrackerThrowSqlError(SESqlErrorId::PushedParamDataTooLarge);
    }
    PushedParamChunk joined;
    joined.m_sqlType = sqlType;
    joined.m_length = total;
    joined.m_isNull = allNull;
    if (total != 0) {
        joined.m_data.reset(DSIExtOperationTracker::ReserveBuffer(total));
        uint8_t* out = joined.m_data->GetBuffer();
        for (const PushedParamChunk& piece : pieces) {
            if (piece.m_length != 0) {
                std::memcpy(out, piece.GetBytes(), piece.m_length);
                out += piece.m_length;
            }
        }
    }
    return joined;
}

}  // namespace

DSIExtOperationTracker::DSIExtOperationTracker() = default;

DSIExtOperationTracker::~DSIExtOperationTracker() {
    CriticalSectionLock lock(m_lock);
    ClearPushedData();
}

DSI::MemoryFileBlock* DSIExtOperationTracker::ReserveBuffer(uint64_t size) {
    DSI::MemoryFileBlock* block = DSI::MemoryManager::GetInstance()->ReserveFileBlock(size);
    if (block == nullptr) {
        throw SESqlEngineException(kDSIExtOperationTrackerMemoryAllocationError,
                                   Support::orvex_wstring(u"PushedParamDataNoMemory"), -1, -1);
    }
    return block;
}

DSIExtOperationTracker::OperationHandle DSIExtOperationTracker::AddOperation() {
    CriticalSectionLock lock(m_lock);
    ++m_runningOperations;
    return OperationHandle(this);
}

void DSIExtOperationTracker::ReleaseOperation() {
    CriticalSectionLock lock(m_lock);
    --m_runningOperations;
    if (m_runningOperations == 0 && m_clearPending) {
        ClearPushedData();
    }
}

void DSIExtOperationTracker::RequestClear() {
    CriticalSectionLock lock(m_lock);
    if (m_runningOperations != 0) {
        m_clearPending = true;
    } else {
        ClearPushedData();
    }
}

void DSIExtOperationTracker::ClearPushedData() {
    m_data.clear();
    m_clearPending = false;
}

void DSIExtOperationTracker::AddChunk(uint64_t parameterSet, DSI::IParameterSource& source) {
    PushedParamChunk chunk;
    chunk.m_sqlType = source.GetSqlType();
    uint32_t length = 0;
    const void* data = source.GetInputData(length);
    chunk.m_isNull = data == nullptr;
    if (data != nullptr && length != 0) {
        chunk.m_data.reset(ReserveBuffer(length));
        std::memcpy(chunk.m_data->GetBuffer(), data, length);
        chunk.m_length = length;
    }
    CriticalSectionLock lock(m_lock);
    m_data[parameterSet][source.GetParameterNumber()].push_back(std::move(chunk));
}

void DSIExtOperationTracker::FinalizeChunks() {
    CriticalSectionLock lock(m_lock);
    for (auto& [set, parameters] : m_data) {
        for (auto& [parameter, pieces] : parameters) {
            if (pieces.empty()) {
                DSIExtOperationTrackerThrowSqlError(SESqlErrorId::InvalidPushedParamConversion);
            }
            if (pieces.size() > 1) {
                PushedParamChunk joined = Join(pieces);
                pieces.clear();
                pieces.push_back(std::move(joined));
            }
        }
    }
}

const PushedParamSet* DSIExtOperationTracker::GetParameterSet(uint64_t parameterSet) {
    CriticalSectionLock lock(m_lock);
    auto found = m_data.find(parameterSet);
    return found == m_data.end() ? nullptr : &found->second;
}

uint64_t DSIExtOperationTracker::GetRunningOperationCount() {
    CriticalSectionLock lock(m_lock);
    return m_runningOperations;
}

bool DSIExtOperationTracker::HasPushedData() {
    CriticalSectionLock lock(m_lock);
    return !m_data.empty();
}

}  // namespace Orvex::SQLEngine
