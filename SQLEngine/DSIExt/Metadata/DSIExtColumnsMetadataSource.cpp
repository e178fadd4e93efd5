#include "SQLEngine/DSIExt/Metadata/DSIExtColumnsMetadataSource.h"

#include <utility>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtColumnAttributes.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

DSIExtColumnsMetadataSource::DSIExtColumnsMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                                         Support::AutoPtr<MetadataHelper> helper,
                                                         DSIExtSqlDataEngine* dataEngine)
    : DSIExtPartiallyFilteredMetadataSource(restrictions, std::move(helper), DSI::DSI_TABLE_NAME),
      m_dataEngine(CheckEngine(dataEngine)),
      m_typeNames(m_dataEngine),
      m_skipped(m_dataEngine.GetStatement(), "DSIExtColumnsMetadataSource") {}

DSIExtColumnsMetadataSource::~DSIExtColumnsMetadataSource() = default;

DSIExtSqlDataEngine& DSIExtColumnsMetadataSource::CheckEngine(DSIExtSqlDataEngine* dataEngine) {
    if (dataEngine == nullptr) {
        ThrowSEInvalidArgument("Metadata\\DSIExtColumnsMetadataSource", 45);
    }
    return *dataEngine;
}

void DSIExtColumnsMetadataSource::CloseCursor() {
    m_columns = nullptr;
    m_table = nullptr;
    m_columnIndex = -1;
}

bool DSIExtColumnsMetadataSource::OpenNextTable() {
    while (GetNextIdentifier()) {
        try {
            m_table = m_dataEngine.OpenTable(GetCurrentCatalog(), GetCurrentSchema(), GetCurrentName(), 0);
        } catch (const Support::ErrorException& error) {
            if (m_dataEngine.EndsCatalogCall(error)) {
                throw;
            }
            m_table = nullptr;
            m_skipped.Skip(error, GetCurrentCatalog(), GetCurrentSchema(), GetCurrentName());
            continue;
        }
        if (m_table) {
            return true;
        }
    }
    return false;
}

bool DSIExtColumnsMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    DSIExtMetadataCells::CheckDirection(direction);
    for (;;) {
        ++m_columnIndex;
        if (m_columns != nullptr && m_columnIndex < static_cast<int32_t>(m_columns->GetColumnCount())) {
            return true;
        }
        // The columns belong to the table they came from: drop them before the table goes.
        m_columns = nullptr;
        if (!OpenNextTable()) {
            m_table = nullptr;
            return false;
        }
        m_columnIndex = -1;
        m_columns = m_table->GetSelectColumns();
    }
}

bool DSIExtColumnsMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                              int64_t maxSize) {
    if (IsIdentifierTag(tag)) {
        return WriteIdentifier(tag, io_data, offset, maxSize);
    }
    DSI::IColumn* column = m_columns->GetColumn(static_cast<uint16_t>(m_columnIndex));
    Support::SqlTypeMetadata* type = column->GetMetadata();
    if (DSIExtColumnAttributes::IsAttributeTag(tag)) {
        const Support::orvex_wstring typeName =
            m_typeNames.GetName(type->GetSqlType(), type->GetTypeVariant());
        return DSIExtColumnAttributes(*type, column->GetColumnSize(), column->IsNullable(), typeName)
            .Write(tag, io_data, offset, maxSize);
    }
    Support::orvex_wstring text;
    switch (tag) {
    case DSI::DSI_REMARKS:
    case DSI::DSI_COLUMN_DEF:
        return DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_COLUMN_NAME:
        column->GetName(text);
        return DSIExtMetadataCells::WriteText(text, io_data, offset, maxSize);
    case DSI::DSI_ORDINAL_POSITION:
        return DSIExtMetadataCells::WriteInt32(m_columnIndex + 1, io_data);
    default:
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
}

}  // namespace Orvex::SQLEngine
