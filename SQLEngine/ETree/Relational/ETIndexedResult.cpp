#include "SQLEngine/ETree/Relational/ETIndexedResult.h"

#include <cstring>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETTableFill.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/TemporaryTable/ETIndexedTemporaryTable.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexComparator.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETIndexedResultUnit = "ETree\\Relational\\ETIndexedResult";
constexpr uint16_t kIndexedResultNotCopied = 65535;
constexpr uint64_t kIndexedResultBlockBytes = 1048576;
constexpr uint64_t kIndexedResultBlockCount = 16;

}  // namespace

ETIndexedResult::ETIndexedResult(Support::AutoPtr<ETRelationalExpr> child, AEQueryOperation* childNode,
                                 DSIExtCustomBehaviorProvider* provider, const SECancelFlag* cancelFlag)
    : m_child(std::move(child)), m_provider(provider), m_cancelFlag(cancelFlag) {
    if (!m_child || childNode == nullptr) {
        ThrowSEInvalidArgument(kETIndexedResultUnit, __LINE__);
    }
    m_columnCount = m_child->GetColumnCount();
    m_columnMap.assign(m_columnCount, kIndexedResultNotCopied);
    for (uint16_t column = 0; column < m_columnCount; ++column) {
        if (m_child->GetDataNeeded(column)) {
            m_columnMap[column] = static_cast<uint16_t>(m_neededColumns.size());
            m_neededColumns.push_back(column);
        }
    }
    m_columnView = childNode->GetColumnsViewForIndexes(m_neededColumns.data(), m_neededColumns.size());
}

ETIndexedResult::~ETIndexedResult() = default;

void ETIndexedResult::SetKeys(const std::vector<ETValueExpr*>& keys,
                              const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                              const std::vector<const DSI::DSICollation*>& keyCollations) {
    if (keys.size() != keyTypes.size() || keys.size() != keyCollations.size()) {
        ThrowSEInvalidArgument(kETIndexedResultUnit, __LINE__);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == nullptr || keyTypes[i] == nullptr) {
            ThrowSEInvalidArgument(kETIndexedResultUnit, __LINE__);
        }
    }
    m_keys = keys;
    m_keyTypes = keyTypes;
    m_keyCollations = keyCollations;
    m_keyRequests.clear();
}

void ETIndexedResult::AdoptKeys(const std::vector<Support::SharedPtr<ETValueExpr>>& keys,
                                const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                                const std::vector<const DSI::DSICollation*>& keyCollations) {
    std::vector<ETValueExpr*> nodes;
    for (const Support::SharedPtr<ETValueExpr>& key : keys) {
        nodes.push_back(key.Get());
    }
    SetKeys(nodes, keyTypes, keyCollations);
    m_ownedKeys = keys;
}

void ETIndexedResult::Accept(ETNodeVisitor& visitor) {
    visitor.VisitIndexedResult(this);
}

ETNode* ETIndexedResult::GetChild(uint64_t index) {
    if (index != 0) {
        ThrowSEInvalidArgument(kETIndexedResultUnit, __LINE__);
    }
    return m_child.get();
}

Support::orvex_wstring ETIndexedResult::GetLogString() const {
    return Support::orvex_wstring(u"ETIndexedResult");
}

void ETIndexedResult::Open(int32_t /*cursorType*/) {
    if (m_table) {
        return;
    }
    m_child->Open(0);
    // A subquery's tree runs again for the next outer row; other children are read once, so their
    // long values are kept in the cache rather than read again through the child.
    m_table = ETIndexedTemporaryTable::Create(m_columnView.get(), m_child.get(), kIndexedResultBlockBytes,
                                              kIndexedResultBlockCount, !m_child->IsCorrelated());
    for (uint16_t t = 0; t < m_neededColumns.size(); ++t) {
        if (m_columnView->GetColumn(t)->GetMetadata()->IsLong()) {
            m_table->SetLongDataSourceColumn(t, m_neededColumns[t]);
        }
    }
    m_comparator = m_table->CreateIndex(m_keyTypes, m_keyCollations, m_provider);
    if (m_columnRequests.empty()) {
        m_columnRequests.reserve(m_neededColumns.size());
        for (uint16_t t = 0; t < m_neededColumns.size(); ++t) {
            Support::SqlTypeMetadata* type = m_columnView->GetColumn(t)->GetMetadata();
            m_columnRequests.emplace_back(type, false);
            // The row keeps a long value's first bytes; the rest is reached again when it is read.
            m_columnRequests.back().SetMaxSize(type->IsLong() ? DSI::TemporaryTable::GetMaxInRowLength()
                                                              : -1);
        }
    }
    if (m_keyRequests.empty()) {
        m_keyRequests.reserve(m_keyTypes.size());
        for (Support::SqlTypeMetadata* type : m_keyTypes) {
            // Keys are indexed whole, long ones too: a key cut short would sort before the probe of
            // its full value, and an equality seek would miss its rows.
            m_keyRequests.emplace_back(type, false);
            m_keyRequests.back().SetMaxSize(-1);
        }
    }
    m_isFilled = false;
    m_isCopyStarted = false;
    m_isStreaming = false;
    m_isExhausted = false;
    m_hasRow = false;
}

void ETIndexedResult::Close() {
    // Whatever the child says of itself: a copy that failed may have left it open in the middle of its
    // rows, or closed it already.
    m_child->Close();
    m_table.reset();
    m_comparator = nullptr;
    m_pendingProbe = nullptr;
    m_isFilled = false;
    m_isCopyStarted = false;
}

bool ETIndexedResult::IsOpen() const {
    return static_cast<bool>(m_table);
}

bool ETIndexedResult::IsCopying() const {
    return !m_isFilled && m_child->IsOpen();
}

void ETIndexedResult::Reset() {
    m_isExhausted = false;
    if (m_table) {
        m_hasRow = m_table->Move(0, 0);
    }
}

uint16_t ETIndexedResult::TableColumnOf(uint16_t column) const {
    if (column >= m_columnMap.size() || m_columnMap[column] == kIndexedResultNotCopied) {
        ThrowSEInvalidArgument(kETIndexedResultUnit, __LINE__);
    }
    return m_columnMap[column];
}

DSI::IColumn* ETIndexedResult::GetColumn(uint16_t column) {
    return m_columnView->GetColumn(TableColumnOf(column));
}

DSI::IColumns* ETIndexedResult::GetColumns() {
    return m_columnView.get();
}

bool ETIndexedResult::GetDataNeeded(uint16_t column) {
    return column < m_columnMap.size() && m_columnMap[column] != kIndexedResultNotCopied;
}

int64_t ETIndexedResult::GetRowCount() {
    return m_table ? m_table->GetRowCount() : -1;
}

bool ETIndexedResult::Seek(const ETIndexKey* probe, ETIndexSeekType type) {
    if (!m_table) {
        ThrowSEInvalidOperation("Seek", kETIndexedResultUnit, __LINE__);
    }
    if (IsCopying()) {
        m_pendingProbe = probe;
        m_pendingSeekType = type;
        // Only the first probe streams: rows copied before a later probe were never compared with
        // it, so that one waits for the whole copy and is answered from the index. And only an
        // equality: a range streamed comes in copy order, the index gives it in key order, and a join
        // read again must give its rows in the same order each time (a FULL join above counts them by
        // position).
        m_isStreaming = !m_isCopyStarted && type == ET_SEEK_EQUAL;
        m_isCopyStarted = true;
        m_hasRow = Populate();
    } else {
        m_isExhausted = false;
        m_hasRow = m_table->Seek(probe, type);
    }
    // A seek changes the row without a move: values computed from the last one are stale.
    InvalidateListeners();
    return m_hasRow;
}

int32_t ETIndexedResult::CompareCurrentKey(const ETIndexKey& probe) const {
    if (!m_isFilled) {
        ThrowSEInvalidOperation("CompareCurrentKey", kETIndexedResultUnit, __LINE__);
    }
    const ETIndexKey* key = m_table->GetIndexCursorKey();
    return key == nullptr ? 1 : m_comparator->Compare(*key, probe);
}

bool ETIndexedResult::Populate() {
    ETMoveRequest next;
    // The copy is one long loop inside a single seek or move: nothing above sees the flag until it ends.
    while ((m_cancelFlag == nullptr || CheckOperationCanceled(*m_cancelFlag)) && m_child->Move(next)) {
        CopyCurrentRow();
        if (m_isStreaming && CurrentRowMatches()) {
            return true;
        }
        next = ETMoveRequest();
    }
    m_child->Close();
    m_isFilled = true;
    m_table->FinishIndex();
    m_isExhausted = true;
    if (!m_isStreaming) {
        return Seek(m_pendingProbe, m_pendingSeekType);
    }
    return false;
}

void ETIndexedResult::CopyCurrentRow() {
    m_table->AppendRow(true);
    for (uint16_t t = 0; t < m_columnRequests.size(); ++t) {
        ETDataRequest& request = m_columnRequests[t];
        RetrieveRowPart(*m_child, m_neededColumns[t], request);
        m_table->WriteData(t, request.GetSqlData(), 0);
    }
    for (uint16_t k = 0; k < m_keyRequests.size(); ++k) {
        ReadKeyValue(k);
    }
}

DSIExtKeySegment ETIndexedResult::ReadWholeKey(ETValueExpr& key, ETDataRequest& request,
                                               std::vector<unsigned char>& scratch) {
    Support::SqlData* value = request.GetSqlData();
    request.ResetCell();
    request.SetOffset(0);
    bool isMore = key.RetrieveData(request);
    if (value->IsNull()) {
        return DSIExtKeySegment{};
    }
    if (!isMore) {
        // An empty value is not NULL, whatever buffer its cell has.
        static const unsigned char kEmptyKeyValue = 0;
        const void* buffer = value->GetBuffer() != nullptr ? value->GetBuffer() : &kEmptyKeyValue;
        return DSIExtKeySegment{buffer, static_cast<int32_t>(value->GetLength())};
    }
    // The expression gave its value in pieces: the key is the whole of them.
    const auto* bytes = static_cast<const unsigned char*>(value->GetBuffer());
    scratch.assign(bytes, bytes + value->GetLength());
    while (isMore && value->GetLength() != 0) {
        request.SetOffset(static_cast<int64_t>(scratch.size()));
        request.ResetCell();
        isMore = key.RetrieveData(request);
        bytes = static_cast<const unsigned char*>(value->GetBuffer());
        scratch.insert(scratch.end(), bytes, bytes + value->GetLength());
    }
    request.SetOffset(0);
    return DSIExtKeySegment{scratch.data(), static_cast<int32_t>(scratch.size())};
}

void ETIndexedResult::ReadKeyValue(uint16_t keyColumn) {
    const DSIExtKeySegment key = ReadWholeKey(*m_keys[keyColumn], m_keyRequests[keyColumn], m_keyBytes);
    m_table->SetKeyValue(keyColumn, key.m_data, static_cast<uint32_t>(key.m_length));
}

bool ETIndexedResult::CurrentRowMatches() {
    return m_comparator->Compare(m_table->GetCurrentKey(), *m_pendingProbe) == 0;
}

bool ETIndexedResult::DoMove(ETMoveRequest& request) {
    if (m_isExhausted) {
        m_hasRow = false;
        return false;
    }
    if (!m_table) {
        ThrowSEInvalidOperation("Move", kETIndexedResultUnit, __LINE__);
    }
    if (IsCopying()) {
        if (!m_isCopyStarted) {
            // A move before any seek reads the whole child and starts at its smallest key.
            m_pendingProbe = nullptr;
            m_pendingSeekType = ET_SEEK_FIRST;
            m_isStreaming = false;
            m_isCopyStarted = true;
        }
        m_hasRow = Populate();
        return m_hasRow;
    }
    m_hasRow = m_table->Move(static_cast<uint32_t>(request.m_direction), request.m_offset);
    return m_hasRow;
}

bool ETIndexedResult::RetrieveData(uint16_t column, ETDataRequest& request) {
    if (!m_hasRow) {
        if (column >= m_columnCount) {
            ThrowSEInvalidArgument(kETIndexedResultUnit, 246);
        }
        request.GetSqlData()->SetNull(true);
        return false;
    }
    const uint16_t tableColumn = TableColumnOf(column);
    if (!m_table) {
        ThrowSEInvalidOperation("RetrieveData", kETIndexedResultUnit, __LINE__);
    }
    return m_table->RetrieveData(tableColumn, request.GetSqlData(), request.GetOffset(),
                                 request.GetMaxSize());
}

void ETIndexedResult::GetBookmark(void* out_bookmark) {
    if (!m_table) {
        ThrowSEInvalidOperation("GetBookmark", kETIndexedResultUnit, __LINE__);
    }
    const uint64_t row = m_table->GetCurrentRowNumber();
    std::memcpy(out_bookmark, &row, sizeof(row));
}

bool ETIndexedResult::GotoBookmark(const void* bookmark) {
    if (!m_table) {
        ThrowSEInvalidOperation("GotoBookmark", kETIndexedResultUnit, __LINE__);
    }
    uint64_t row = 0;
    std::memcpy(&row, bookmark, sizeof(row));
    m_hasRow = m_table->MoveToRow(row);
    return m_hasRow;
}

}  // namespace Orvex::SQLEngine
