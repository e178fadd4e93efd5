#include "SQLEngine/ETree/Relational/ETIndex.h"

#include <utility>

#include "DSI/IColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtIndex.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETIndexUnit = "ETree\\Relational\\ETIndex";
constexpr uint16_t kETIndexNoColumn = 65535;

}  // namespace

ETIndex::ETIndex(Support::SharedPtr<DSIExtResultSet> table, Support::AutoPtr<DSIExtIndex> index,
                 Support::AutoPtr<ETSeekConditionGenerator> generator, bool isNullRowWhenUnmatched)
    : m_isNullRowWhenUnmatched(isNullRowWhenUnmatched),
      m_table(std::move(table)),
      m_index(std::move(index)),
      m_generator(std::move(generator)) {
    if (m_table.IsNull() || !m_index) {
        ThrowSEInvalidArgument(kETIndexUnit, __LINE__);
    }
    m_columnMap.assign(m_table->GetSelectColumns()->GetColumnCount(), kETIndexNoColumn);
    for (const std::pair<uint16_t, uint16_t>& entry : m_index->GetIndexMetadata()->GetColumnMap()) {
        if (entry.first >= m_columnMap.size() || entry.second == kETIndexNoColumn) {
            ThrowSEInvalidArgument(kETIndexUnit, __LINE__);
        }
        m_columnMap[entry.first] = entry.second;
    }
}

ETIndex::~ETIndex() = default;

void ETIndex::Accept(ETNodeVisitor& visitor) {
    visitor.VisitIndex(this);
}

uint64_t ETIndex::GetNumChildren() const {
    return m_generator ? 1 : 0;
}

ETNode* ETIndex::GetChild(uint64_t index) {
    if (index != 0 || !m_generator) {
        ThrowSEInvalidArgument(kETIndexUnit, 92);
    }
    return m_generator.get();
}

Support::orvex_wstring ETIndex::GetLogString() const {
    return u"ETIndex";
}

void ETIndex::Open(int32_t cursorType) {
    if (cursorType != 0) {
        ThrowSEInvalidArgument(kETIndexUnit, 107);
    }
    m_index->Open();
    if (m_generator) {
        m_generator->Open();
    }
    m_isOpen = true;
}

void ETIndex::Close() {
    m_index->Close();
    if (m_generator) {
        m_generator->Close();
    }
    m_isOpen = false;
    m_isSought = false;
    m_hasRow = false;
}

void ETIndex::Reset() {
    Reseek();
}

DSI::IColumn* ETIndex::GetColumn(uint16_t column) {
    if (column >= GetColumnCount()) {
        ThrowSEInvalidArgument(kETIndexUnit, 171);
    }
    return GetColumns()->GetColumn(column);
}

DSI::IColumns* ETIndex::GetColumns() {
    return m_table->GetSelectColumns();
}

uint16_t ETIndex::GetColumnCount() {
    return GetColumns()->GetColumnCount();
}

bool ETIndex::GetDataNeeded(uint16_t column) {
    return m_table->GetDataNeeded(column);
}

bool ETIndex::RetrieveData(uint16_t column, ETDataRequest& request) {
    if (m_isNullRowWhenUnmatched && !m_hasRow) {
        request.GetSqlData()->SetNull(true);
        return false;
    }
    // A column the index does not hold has no place to be read from.
    if (column >= m_columnMap.size() || m_columnMap[column] == kETIndexNoColumn) {
        ThrowSEInvalidArgument(kETIndexUnit, __LINE__);
    }
    return m_index->RetrieveData(m_columnMap[column], request.GetSqlData(), request.GetOffset(),
                                 request.GetMaxSize());
}

void ETIndex::GetBookmark(void*) {
    ThrowSEInvalidOperation("GetBookmark", kETIndexUnit, 269);
}

bool ETIndex::GotoBookmark(const void*) {
    ThrowSEInvalidOperation("GotoBookmark", kETIndexUnit, 275);
}

bool ETIndex::Seek() {
    if (!m_generator) {
        m_index->Seek(nullptr);
        return false;
    }
    switch (m_generator->GenerateSeekCondition()) {
    case ET_SEEK_CONDITION_UNCHANGED:
        if (m_isSought) {
            m_index->Reset();
            return false;
        }
        [[fallthrough]];
    case ET_SEEK_CONDITION_UPDATED:
        m_isNoMatch = false;
        m_index->Seek(m_generator->GetGeneratedSeekCondition());
        return true;
    case ET_SEEK_CONDITION_NO_MATCH: {
        const bool changed = !m_isNoMatch;
        m_isNoMatch = true;
        return changed;
    }
    default:
        ThrowSEInvalidOperation("Seek", kETIndexUnit, 336);
    }
}

bool ETIndex::Reseek() {
    if (!m_generator) {
        m_index->Reset();
        return false;
    }
    m_generator->Reset();
    const bool changed = Seek();
    m_isSought = true;
    return changed;
}

bool ETIndex::MoveToNextEntry() {
    if (!m_isSought) {
        Seek();
        m_isSought = true;
    }
    m_hasRow = !m_isNoMatch && m_index->MoveNext();
    return m_hasRow;
}

bool ETIndex::DoMove(ETMoveRequest& request) {
    if (request.m_direction != 2) {
        ThrowSEInvalidArgument(kETIndexUnit, 282);
    }
    return MoveToNextEntry();
}

}  // namespace Orvex::SQLEngine
