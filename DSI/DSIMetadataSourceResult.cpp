#include "DSI/DSIMetadataSourceResult.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSIMetadataColumn.h"
#include "DSI/DSIMetadataColumns.h"
#include "DSI/DSIMetadataFilter.h"
#include "DSI/DSIMetadataSource.h"
#include "DSI/MetadataColumnTag.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

namespace {

// ASC_OR_DESC of SQLStatistics, counted from 0.
constexpr uint16_t kAscOrDescColumn = 9;

}  // namespace

DSIMetadataSourceResult::DSIMetadataSourceResult(Support::AutoPtr<DSIMetadataSource> in_source,
                                                 std::vector<DSIMetadataColumn*>& io_columns,
                                                 std::vector<DSIMetadataFilter*>& io_filters,
                                                 Support::ILogger* in_log, bool in_filterRows)
    : m_source(std::move(in_source)), m_log(in_log), m_filterRows(in_filterRows) {
    if (!m_source) {
        throw DSIException("MetadataSourceNotFound");
    }
    if (m_filterRows) {
        m_source->TakeFilters(io_filters);
    }
    // From here on the result owns both lists, so a failure below frees them with the source.
    m_columns.items.swap(io_columns);
    m_filters.items.swap(io_filters);
    m_source->AddExtraColumns(m_extraColumns.items);
    m_selectColumns = std::make_unique<DSIMetadataColumns>(m_columns.items, m_extraColumns.items);
}

DSIMetadataSourceResult::~DSIMetadataSourceResult() = default;

void DSIMetadataSourceResult::CloseCursor() {
    m_source->CloseCursor();
}

void DSIMetadataSourceResult::SetDataNeeded(uint16_t in_column, bool in_isNeeded) {
    if (in_column >= m_dataNeeded.size()) {
        m_dataNeeded.resize(static_cast<std::size_t>(in_column) + 1, false);
    }
    m_dataNeeded[in_column] = in_isNeeded;
}

bool DSIMetadataSourceResult::GetDataNeeded(uint16_t in_column) {
    return in_column < m_dataNeeded.size() && m_dataNeeded[in_column];
}

bool DSIMetadataSourceResult::RetrieveData(uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                                           int64_t in_maxSize) {
    if (m_msAccessFlag && in_column == kAscOrDescColumn) {
        io_data->SetNull(true);
        return false;
    }
    if (in_column < m_columns.items.size()) {
        DSIMetadataColumn* column = m_columns.items[in_column];
        if (column->GetColumnDataKind() != COLUMN_DATA_FROM_SOURCE) {
            return GetDerivedData(column->GetColumnDataKind(), io_data, in_offset, in_maxSize);
        }
        return m_source->GetMetadata(column->GetColumnTag(), io_data, in_offset, in_maxSize);
    }
    const std::size_t extra = in_column - m_columns.items.size();
    if (extra < m_extraColumns.items.size()) {
        if (auto* column = dynamic_cast<DSIMetadataColumn*>(m_extraColumns.items[extra])) {
            return m_source->GetExtraMetadata(column->GetColumnTag(), io_data, in_offset, in_maxSize);
        }
    }
    throw BadColumnException("InvalidColumnNum",
                             {Support::NumberConverter::ConvertUInt16ToWString(in_column)});
}

bool DSIMetadataSourceResult::MarkCell(uint16_t /*in_column*/) {
    throw DSIException("CellmarkingNotSupported");
}

IColumns* DSIMetadataSourceResult::GetSelectColumns() {
    return m_selectColumns.get();
}

void DSIMetadataSourceResult::SetCursorType(uint32_t in_cursorType) {
    if (in_cursorType != CURSOR_TYPE_FORWARD_ONLY) {
        throw DSIException("CursorTypeNotSupported",
                           {Support::NumberConverter::ConvertUInt32ToWString(in_cursorType)});
    }
}

bool DSIMetadataSourceResult::Move(uint32_t in_direction, int64_t in_offset) {
    if (!m_source->Move(in_direction, in_offset)) {
        return false;
    }
    if (!m_filterRows) {
        return true;
    }
    // Repeating a first, last or absolute move would land on the rejected row again; stepping on in
    // the move's own sense finds the nearest row that passes.
    const bool backward = in_direction == FETCH_LAST || in_direction == FETCH_PRIOR ||
                          (in_direction == FETCH_RELATIVE && in_offset < 0);
    while (!RowPasses()) {
        if (!m_source->Move(backward ? FETCH_PRIOR : FETCH_NEXT, 0)) {
            return false;
        }
    }
    return true;
}

bool DSIMetadataSourceResult::RowPasses() {
    for (DSIMetadataFilter* filter : m_filters.items) {
        m_source->GetMetadata(filter->GetColumnTag(), filter->GetSqlData(), 0, -1);
        if (!filter->Matches()) {
            return false;
        }
    }
    return true;
}

}  // namespace Orvex::DSI
