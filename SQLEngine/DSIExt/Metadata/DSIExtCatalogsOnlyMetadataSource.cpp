#include "SQLEngine/DSIExt/Metadata/DSIExtCatalogsOnlyMetadataSource.h"

#include <utility>

#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"

namespace Orvex::SQLEngine {

DSIExtCatalogsOnlyMetadataSource::DSIExtCatalogsOnlyMetadataSource(
    const DSI::DSIMetadataRestrictions& restrictions, Support::AutoPtr<MetadataHelper> helper)
    : DSI::DSIMetadataSource(restrictions),
      m_tables(std::move(helper), DSIExtDistinctTableParts::CATALOG_PART,
               "Metadata\\DSIExtCatalogsOnlyMetadataSource") {}

DSIExtCatalogsOnlyMetadataSource::~DSIExtCatalogsOnlyMetadataSource() = default;

void DSIExtCatalogsOnlyMetadataSource::CloseCursor() {}

bool DSIExtCatalogsOnlyMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                                   int64_t maxSize) {
    return m_tables.GetValue(tag, DSI::DSI_CATALOG_NAME, io_data, offset, maxSize);
}

bool DSIExtCatalogsOnlyMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    DSIExtMetadataCells::CheckDirection(direction);
    return m_tables.MoveToNextNewValue(nullptr);
}

}  // namespace Orvex::SQLEngine
