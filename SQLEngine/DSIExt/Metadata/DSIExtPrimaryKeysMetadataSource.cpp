#include "SQLEngine/DSIExt/Metadata/DSIExtPrimaryKeysMetadataSource.h"

#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"

namespace Orvex::SQLEngine {

DSIExtPrimaryKeysMetadataSource::DSIExtPrimaryKeysMetadataSource(
    const DSI::DSIMetadataRestrictions& restrictions, DSIExtSqlDataEngine* dataEngine)
    : DSI::DSIMetadataSource(restrictions) {
    if (dataEngine == nullptr) {
        ThrowSEInvalidArgument("Metadata\\DSIExtPrimaryKeysMetadataSource", 34);
    }
    const Support::orvex_wstring table =
        DSIExtMetadataCells::GetRestriction(restrictions, DSI::DSI_PK_TABLE_NAME);
    if (table.IsNull()) {
        return;
    }
    m_table = dataEngine->OpenTable(
        DSIExtMetadataCells::GetRestriction(restrictions, DSI::DSI_PK_CATALOG_NAME),
        DSIExtMetadataCells::GetRestriction(restrictions, DSI::DSI_PK_SCHEMA_NAME), table, 0);
    if (!m_table) {
        return;
    }
    IIndexMetadataList* indexes = m_table->GetIndexMetadataList();
    for (uint64_t i = 0; i < indexes->GetIndexCount(); ++i) {
        if (indexes->GetIndex(i)->IsPrimaryKey()) {
            m_primaryKey = indexes->GetIndex(i);
            break;
        }
    }
}

DSIExtPrimaryKeysMetadataSource::~DSIExtPrimaryKeysMetadataSource() = default;

void DSIExtPrimaryKeysMetadataSource::CloseCursor() {
    m_primaryKey = nullptr;
    m_table = nullptr;
}

bool DSIExtPrimaryKeysMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    DSIExtMetadataCells::CheckDirection(direction);
    if (!m_table || m_primaryKey == nullptr) {
        return false;
    }
    const DSIExtIndexColumnList& columns = m_primaryKey->GetIndexColumns();
    if (static_cast<uint64_t>(++m_position) >= columns.size()) {
        return false;
    }
    columns[static_cast<size_t>(m_position)]->GetName(m_columnName);
    return true;
}

bool DSIExtPrimaryKeysMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                                  int64_t maxSize) {
    Support::orvex_wstring text;
    switch (tag) {
    case DSI::DSI_PK_CATALOG_NAME:
        m_table->GetCatalogName(text);
        break;
    case DSI::DSI_PK_SCHEMA_NAME:
        m_table->GetSchemaName(text);
        break;
    case DSI::DSI_PK_TABLE_NAME:
        m_table->GetTableName(text);
        break;
    case DSI::DSI_PK_COLUMN_NAME:
        text = m_columnName;
        break;
    case DSI::DSI_PK_NAME:
        text = m_primaryKey->GetName();
        break;
    case DSI::DSI_KEY_SEQ:
        return DSIExtMetadataCells::WriteInt16(static_cast<int16_t>(m_position + 1), io_data);
    default:
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
    return DSIExtMetadataCells::WriteText(text, io_data, offset, maxSize);
}

}  // namespace Orvex::SQLEngine
