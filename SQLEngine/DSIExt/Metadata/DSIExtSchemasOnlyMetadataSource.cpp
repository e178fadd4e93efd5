#include "SQLEngine/DSIExt/Metadata/DSIExtSchemasOnlyMetadataSource.h"

#include <utility>

#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"

namespace Orvex::SQLEngine {

DSIExtSchemasOnlyMetadataSource::DSIExtSchemasOnlyMetadataSource(
    const DSI::DSIMetadataRestrictions& restrictions, Support::AutoPtr<MetadataHelper> helper)
    : DSI::DSIMetadataSource(restrictions),
      m_tables(std::move(helper), DSIExtDistinctTableParts::SCHEMA_PART,
               "Metadata\\DSIExtSchemasOnlyMetadataSource"),
      m_catalogRestriction(DSIExtMetadataCells::GetRestriction(restrictions, DSI::DSI_CATALOG_NAME)) {}

DSIExtSchemasOnlyMetadataSource::~DSIExtSchemasOnlyMetadataSource() = default;

void DSIExtSchemasOnlyMetadataSource::CloseCursor() {}

bool DSIExtSchemasOnlyMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                                  int64_t maxSize) {
    return m_tables.GetValue(tag, DSI::DSI_SCHEMA_NAME, io_data, offset, maxSize);
}

bool DSIExtSchemasOnlyMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    DSIExtMetadataCells::CheckDirection(direction);
    if (m_catalogRestriction.IsNull()) {
        return m_tables.MoveToNextNewValue(nullptr);
    }
    return m_tables.MoveToNextNewValue([this](const Support::orvex_wstring& catalog) {
        return !catalog.IsNull() && catalog.IsEqual(m_catalogRestriction, false);
    });
}

}  // namespace Orvex::SQLEngine
