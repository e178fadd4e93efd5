#include "SQLEngine/DSIExt/Metadata/DSIExtStatisticsMetadataSource.h"

#include <cstdint>

#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

namespace {

// The statistics TYPE of the table row (SQL_TABLE_STAT).
constexpr int16_t kTableStatistic = 0;

}  // namespace

DSIExtStatisticsMetadataSource::DSIExtStatisticsMetadataSource(
    const DSI::DSIMetadataRestrictions& restrictions, DSIExtSqlDataEngine* dataEngine)
    : DSI::DSIMetadataSource(restrictions) {
    if (dataEngine == nullptr) {
        ThrowSEInvalidArgument("Metadata\\DSIExtStatisticsMetadataSource", 38);
    }
    const Support::orvex_wstring unique = DSIExtMetadataCells::GetRestriction(restrictions, DSI::DSI_UNIQUE);
    m_isUniqueOnly = !unique.IsNull() && Support::NumberConverter::ConvertWStringToInt32(unique, true) == 0;
    m_table =
        dataEngine->OpenTable(DSIExtMetadataCells::GetRestriction(restrictions, DSI::DSI_CATALOG_NAME),
                              DSIExtMetadataCells::GetRestriction(restrictions, DSI::DSI_SCHEMA_NAME),
                              DSIExtMetadataCells::GetRestriction(restrictions, DSI::DSI_TABLE_NAME), 0);
}

DSIExtStatisticsMetadataSource::~DSIExtStatisticsMetadataSource() = default;

void DSIExtStatisticsMetadataSource::CloseCursor() {
    m_currentIndex = nullptr;
    m_table = nullptr;
}

bool DSIExtStatisticsMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    DSIExtMetadataCells::CheckDirection(direction);
    if (!m_table) {
        return false;
    }
    if (!m_isTableRowDone) {
        m_isTableRowDone = true;
        if (m_table->HasRowCount()) {
            return true;
        }
    }
    ++m_position;
    if (m_currentIndex != nullptr &&
        static_cast<uint64_t>(m_position) < m_currentIndex->GetIndexColumns().size()) {
        return true;
    }
    IIndexMetadataList* indexes = m_table->GetIndexMetadataList();
    do {
        if (m_nextIndex >= indexes->GetIndexCount()) {
            m_currentIndex = nullptr;
            return false;
        }
        m_currentIndex = indexes->GetIndex(m_nextIndex++);
    } while ((m_isUniqueOnly && !m_currentIndex->IsUnique()) || m_currentIndex->GetIndexColumns().empty());
    m_position = 0;
    return true;
}

bool DSIExtStatisticsMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                                 int64_t maxSize) {
    Support::orvex_wstring text;
    switch (tag) {
    case DSI::DSI_CATALOG_NAME:
        m_table->GetCatalogName(text);
        return DSIExtMetadataCells::WriteText(text, io_data, offset, maxSize);
    case DSI::DSI_SCHEMA_NAME:
        m_table->GetSchemaName(text);
        return DSIExtMetadataCells::WriteText(text, io_data, offset, maxSize);
    case DSI::DSI_TABLE_NAME:
        m_table->GetTableName(text);
        return DSIExtMetadataCells::WriteText(text, io_data, offset, maxSize);
    case DSI::DSI_INDEX_QUALIFIER:
    case DSI::DSI_PAGES:
    case DSI::DSI_FILTER_CONDITION:
        return DSIExtMetadataCells::WriteNull(io_data);
    default:
        break;
    }
    if (m_currentIndex == nullptr) {
        switch (tag) {
        case DSI::DSI_INDEX_TYPE:
            return DSIExtMetadataCells::WriteInt16(kTableStatistic, io_data);
        case DSI::DSI_CARDINALITY: {
            // A count past the INTEGER range reports the largest INTEGER rather than a wrapped value.
            const int64_t rows = m_table->GetRowCount();
            return DSIExtMetadataCells::WriteInt32(static_cast<int32_t>(rows > INT32_MAX ? INT32_MAX : rows),
                                                   io_data);
        }
        case DSI::DSI_NON_UNIQUE:
        case DSI::DSI_INDEX_NAME:
        case DSI::DSI_ORDINAL_POSITION:
        case DSI::DSI_COLUMN_NAME:
        case DSI::DSI_ASC_OR_DESC:
            return DSIExtMetadataCells::WriteNull(io_data);
        default:
            DSIExtMetadataCells::ThrowBadColumn(tag);
        }
    }
    DSIExtIndexColumn& column = *m_currentIndex->GetIndexColumns()[static_cast<size_t>(m_position)];
    switch (tag) {
    case DSI::DSI_NON_UNIQUE:
        return DSIExtMetadataCells::WriteInt16(m_currentIndex->IsUnique() ? 0 : 1, io_data);
    case DSI::DSI_INDEX_NAME:
        return DSIExtMetadataCells::WriteText(m_currentIndex->GetName(), io_data, offset, maxSize);
    case DSI::DSI_INDEX_TYPE:
        return DSIExtMetadataCells::WriteInt16(m_currentIndex->GetType(), io_data);
    case DSI::DSI_ORDINAL_POSITION:
        return DSIExtMetadataCells::WriteInt16(static_cast<int16_t>(m_position + 1), io_data);
    case DSI::DSI_COLUMN_NAME:
        column.GetName(text);
        return DSIExtMetadataCells::WriteText(text, io_data, offset, maxSize);
    case DSI::DSI_ASC_OR_DESC:
        if (column.GetSortOrder() == INDEX_SORT_ASCENDING) {
            text = u"A";
        } else if (column.GetSortOrder() == INDEX_SORT_DESCENDING) {
            text = u"D";
        }
        return DSIExtMetadataCells::WriteText(text, io_data, offset, maxSize);
    case DSI::DSI_CARDINALITY:
        return DSIExtMetadataCells::WriteNull(io_data);
    default:
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
}

}  // namespace Orvex::SQLEngine
