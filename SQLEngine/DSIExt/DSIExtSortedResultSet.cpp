#include "SQLEngine/DSIExt/DSIExtSortedResultSet.h"

#include <utility>

#include "DSI/DSIException.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

namespace Orvex::SQLEngine {

namespace {

constexpr uint8_t kDSIExtSortedResultSetBytesPerCharacter = 2;
constexpr uint64_t kBlockBytes = 1048576;
constexpr uint64_t kResidentBlocks = 8;

}  // namespace

DSIExtSortedResultSet::DSIExtSortedResultSet(Support::AutoPtr<DSI::IResult>& io_source,
                                             const std::vector<SortSpec>& sortKeys,
                                             DSIExtCustomBehaviorProvider* provider, uint32_t nullCollation) {
    if (!io_source) {
        ThrowSEInvalidArgument("DSIExtSortedResultSet", 39);
    }
    m_source = std::move(io_source);
    DSI::IColumns* columns = m_source->GetSelectColumns();
    Support::AutoPtr<ETTemporaryTableInfo> info(new ETTemporaryTableInfo(columns, nullptr, false));
    m_sortedTable.reset(new ETSortedTemporaryTable(sortKeys, std::move(info), nullptr,
                                                   kDSIExtSortedResultSetBytesPerCharacter, kBlockBytes,
                                                   kResidentBlocks, &m_cancelFlag, provider, nullCollation));
    CopySourceRows();
    m_source->CloseCursor();
    m_sortedTable->Sort();
}

DSIExtSortedResultSet::~DSIExtSortedResultSet() = default;

void DSIExtSortedResultSet::CopySourceRows() {
    DSI::IColumns* columns = m_source->GetSelectColumns();
    const uint16_t count = columns->GetColumnCount();
    std::vector<Support::AutoPtr<Support::SqlData>> values;
    values.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        m_source->SetDataNeeded(i, true);
        values.push_back(
            Support::SqlDataFactory::GetInstance().CreateNewSqlData(columns->GetColumn(i)->GetMetadata()));
    }
    while (m_source->Move(DSI::FETCH_NEXT, 1)) {
        m_sortedTable->AppendRow(true);
        for (uint16_t i = 0; i < count; ++i) {
            Support::SqlData* value = values[i].get();
            value->SetNull(false);
            m_source->RetrieveData(i, value, 0, -1);
            m_sortedTable->WriteData(i, value, 0);
        }
    }
}

void DSIExtSortedResultSet::CloseCursor() {
    m_sortedTable->CloseCursor();
}

void DSIExtSortedResultSet::SetDataNeeded(uint16_t column, bool isNeeded) {
    m_sortedTable->SetDataNeeded(column, isNeeded);
}

bool DSIExtSortedResultSet::GetDataNeeded(uint16_t column) {
    return m_sortedTable->GetDataNeeded(column);
}

bool DSIExtSortedResultSet::RetrieveData(uint16_t column, Support::SqlData* io_data, int64_t offset,
                                         int64_t maxSize) {
    return m_sortedTable->RetrieveData(column, io_data, offset, maxSize);
}

bool DSIExtSortedResultSet::MarkCell(uint16_t /*column*/) {
    return false;
}

int32_t DSIExtSortedResultSet::GetResultType() {
    return DSI::RESULT_TYPE_ROW_SET;
}

bool DSIExtSortedResultSet::HasRowCount() {
    return m_sortedTable->HasRowCount();
}

int64_t DSIExtSortedResultSet::GetRowCount() {
    return m_sortedTable->GetRowCount();
}

DSI::IColumns* DSIExtSortedResultSet::GetSelectColumns() {
    return m_source->GetSelectColumns();
}

void DSIExtSortedResultSet::SetCursorType(uint32_t cursorType) {
    if (cursorType != DSI::CURSOR_TYPE_FORWARD_ONLY) {
        throw DSI::DSIException(u"CursorTypeNotSupported",
                                {Support::NumberConverter::ConvertUInt32ToWString(cursorType)});
    }
}

void DSIExtSortedResultSet::SetFetchRowsetSize(uint64_t /*rowsetSize*/) {}

bool DSIExtSortedResultSet::Move(uint32_t direction, int64_t offset) {
    if (!m_hasMoved) {
        m_hasMoved = true;
        direction = DSI::FETCH_FIRST;
        offset = 0;
    }
    return m_sortedTable->Move(direction, offset);
}

}  // namespace Orvex::SQLEngine
