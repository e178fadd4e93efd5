#include "SQLEngine/TemporaryTable/ETIndexedTemporaryTable.h"

#include <utility>

#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/ISwapAssistant.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/TemporaryTable/Indexes/ETBPlusTreeIndex.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexComparator.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETIndexedTemporaryTableUnit = "TemporaryTable\\ETIndexedTemporaryTable";
constexpr uint8_t kIndexedTableBytesPerCharacter = 2;
constexpr uint32_t kIndexedTableFetchAbsolute = 4;
}  // namespace

ETIndexedTemporaryTable::ETIndexedTemporaryTable(Support::AutoPtr<ETTemporaryTableInfo> info,
                                                 ETRelationalExpr* source, uint8_t bytesPerCharacter,
                                                 uint64_t blockBytes,
                                                 Support::AutoPtr<DSI::ISwapAssistant> swapAssistant)
    : ETTemporaryTable(std::move(info), source, bytesPerCharacter, blockBytes, 1, std::move(swapAssistant)) {}

ETIndexedTemporaryTable::~ETIndexedTemporaryTable() = default;

Support::AutoPtr<ETIndexedTemporaryTable> ETIndexedTemporaryTable::Create(DSI::IColumns* columns,
                                                                          ETRelationalExpr* source,
                                                                          uint64_t blockBytes,
                                                                          uint64_t blockCount,
                                                                          bool cacheLongData) {
    Support::AutoPtr<ETTemporaryTableInfo> info(new ETTemporaryTableInfo(columns, source, cacheLongData));
    Support::AutoPtr<DSI::ISwapAssistant> assistant(
        new ETMSSwapAssistant(DSI::MemoryManager::GetInstance()->GetResidentBlockLimit(blockCount)));
    return Support::AutoPtr<ETIndexedTemporaryTable>(new ETIndexedTemporaryTable(
        std::move(info), source, kIndexedTableBytesPerCharacter, blockBytes, std::move(assistant)));
}

ETIndexComparator* ETIndexedTemporaryTable::CreateIndex(
    const std::vector<Support::SqlTypeMetadata*>& keyTypes,
    const std::vector<const DSI::DSICollation*>& keyCollations, DSIExtCustomBehaviorProvider* provider) {
    if (keyTypes.empty() || keyTypes.size() > UINT16_MAX) {
        ThrowSEInvalidArgument(kETIndexedTemporaryTableUnit, __LINE__);
    }
    Support::AutoPtr<ETIndexComparator> comparator(new ETIndexComparator(keyTypes, keyCollations, provider));
    ETIndexComparator* result = comparator.get();
    Support::AutoPtr<ITemporaryIndex> index(new ETBPlusTreeIndex());
    index->SetComparator(std::move(comparator));
    m_index = std::move(index);
    m_keyColumnCount = static_cast<uint16_t>(keyTypes.size());
    m_pendingKey.reset();
    m_currentKey.reset();
    return result;
}

bool ETIndexedTemporaryTable::Move(uint32_t direction, int64_t offset) {
    if (!m_index) {
        m_isOnAppendedRow = false;
        return ETTemporaryTable::Move(direction, offset);
    }
    uint64_t row = 0;
    if (!m_index->Next(row)) {
        return false;
    }
    return MoveToRow(row);
}

bool ETIndexedTemporaryTable::MoveToRow(uint64_t row) {
    m_isOnAppendedRow = false;
    return ETTemporaryTable::Move(kIndexedTableFetchAbsolute, static_cast<int64_t>(row));
}

uint64_t ETIndexedTemporaryTable::GetCurrentRowNumber() const {
    return m_isOnAppendedRow ? GetCurrentRow() - 1 : GetCurrentRow();
}

void ETIndexedTemporaryTable::AppendRow(bool makeCurrent) {
    if (m_index) {
        AddCurrentRowToIndex();
        m_pendingKey.reset(new ETIndexKey(m_keyColumnCount));
    }
    ETTemporaryTable::AppendRow(makeCurrent);
    if (makeCurrent) {
        m_isOnAppendedRow = true;
    }
}

void ETIndexedTemporaryTable::SetKeyValue(uint16_t keyColumn, Support::SqlData& value) {
    if (value.IsNull()) {
        SetKeyValue(keyColumn, nullptr, 0);
        return;
    }
    SetKeyValue(keyColumn, value.GetBuffer(), value.GetLength());
}

void ETIndexedTemporaryTable::SetKeyValue(uint16_t keyColumn, const void* bytes, uint32_t length) {
    if (!m_pendingKey) {
        ThrowSEInvalidOperation("SetKeyValue", kETIndexedTemporaryTableUnit, __LINE__);
    }
    m_pendingKey->SetSegment(keyColumn, bytes, length);
}

const ETIndexKey& ETIndexedTemporaryTable::GetCurrentKey() {
    if (!m_currentKey) {
        if (!m_pendingKey) {
            ThrowSEInvalidOperation("GetCurrentKey", kETIndexedTemporaryTableUnit, __LINE__);
        }
        m_currentKey = std::move(m_pendingKey);
    }
    return *m_currentKey;
}

void ETIndexedTemporaryTable::AddCurrentRowToIndex() {
    const int64_t rows = GetRowCount();
    if (rows == 0 || (!m_currentKey && !m_pendingKey)) {
        return;
    }
    if (!m_currentKey) {
        m_currentKey = std::move(m_pendingKey);
    }
    m_index->Insert(std::move(m_currentKey), static_cast<uint64_t>(rows - 1));
}

void ETIndexedTemporaryTable::FinishIndex() {
    if (!m_index) {
        return;
    }
    AddCurrentRowToIndex();
    m_index->FinishInsertion();
}

bool ETIndexedTemporaryTable::Seek(const ETIndexKey* probe, ETIndexSeekType type) {
    if (!m_index) {
        ThrowSEInvalidOperation("Seek", kETIndexedTemporaryTableUnit, __LINE__);
    }
    uint64_t row = 0;
    if (!m_index->Seek(probe, type, row)) {
        return false;
    }
    return MoveToRow(row);
}

}  // namespace Orvex::SQLEngine
