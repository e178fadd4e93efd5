#include "SQLEngine/DSIExt/Metadata/DSIExtTablesMetadataSource.h"

#include <utility>

#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"

namespace Orvex::SQLEngine {

DSIExtTablesMetadataSource::DSIExtTablesMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                                       Support::AutoPtr<MetadataHelper> helper,
                                                       DSIExtSqlDataEngine* dataEngine)
    : DSIExtPartiallyFilteredMetadataSource(restrictions, std::move(helper), DSI::DSI_TABLE_NAME),
      m_dataEngine(dataEngine) {
    if (m_dataEngine == nullptr) {
        ThrowSEInvalidArgument("Metadata\\DSIExtTablesMetadataSource", 34);
    }
}

DSIExtTablesMetadataSource::~DSIExtTablesMetadataSource() = default;

void DSIExtTablesMetadataSource::CloseCursor() {}

bool DSIExtTablesMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                             int64_t maxSize) {
    static const Support::orvex_wstring kTableType(u"TABLE");
    if (IsIdentifierTag(tag)) {
        return WriteIdentifier(tag, io_data, offset, maxSize);
    }
    switch (tag) {
    case DSI::DSI_TABLE_TYPE:
        return DSIExtMetadataCells::WriteText(kTableType, io_data, offset, maxSize);
    case DSI::DSI_REMARKS:
        return DSIExtMetadataCells::WriteNull(io_data);
    default:
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
}

bool DSIExtTablesMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    DSIExtMetadataCells::CheckDirection(direction);
    return GetNextIdentifier();
}

}  // namespace Orvex::SQLEngine
