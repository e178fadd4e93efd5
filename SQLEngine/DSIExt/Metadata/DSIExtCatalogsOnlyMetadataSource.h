// DSIExtCatalogsOnlyMetadataSource: the distinct catalogs of the data source's tables, for the
// catalog-list form of SQLTables.
#pragma once

#include "DSI/DSIMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtDistinctTableParts.h"

namespace Orvex::SQLEngine {

class DSIExtCatalogsOnlyMetadataSource : public DSI::DSIMetadataSource {
public:
    // An empty helper throws SEInvalidArgumentException.
    DSIExtCatalogsOnlyMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                     Support::AutoPtr<MetadataHelper> helper);
    ~DSIExtCatalogsOnlyMetadataSource() override;

    void CloseCursor() override;
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

private:
    DSIExtDistinctTableParts m_tables;
};

}  // namespace Orvex::SQLEngine
