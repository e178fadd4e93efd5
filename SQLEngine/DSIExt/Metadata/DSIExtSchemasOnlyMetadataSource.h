// DSIExtSchemasOnlyMetadataSource: the distinct schemas of the data source's tables, for the
// schema-list form of SQLTables.
#pragma once

#include "DSI/DSIMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtDistinctTableParts.h"

namespace Orvex::SQLEngine {

// A schema found in two catalogs is one row; a catalog restriction (compared without regard to case)
// limits the tables looked at.
class DSIExtSchemasOnlyMetadataSource : public DSI::DSIMetadataSource {
public:
    // An empty helper throws SEInvalidArgumentException.
    DSIExtSchemasOnlyMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                    Support::AutoPtr<MetadataHelper> helper);
    ~DSIExtSchemasOnlyMetadataSource() override;

    void CloseCursor() override;
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

private:
    DSIExtDistinctTableParts m_tables;
    Support::orvex_wstring m_catalogRestriction;
};

}  // namespace Orvex::SQLEngine
