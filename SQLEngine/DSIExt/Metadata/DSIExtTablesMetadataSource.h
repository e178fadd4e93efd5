// DSIExtTablesMetadataSource: the rows of SQLTables from the data source's table list.
#pragma once

#include "SQLEngine/DSIExt/Metadata/DSIExtPartiallyFilteredMetadataSource.h"

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;

// Every object is reported as a "TABLE": the helper does not say what kind it is, and the table-type
// argument is the metadata result's to apply.
class DSIExtTablesMetadataSource : public DSIExtPartiallyFilteredMetadataSource {
public:
    // An empty data engine throws SEInvalidArgumentException; it is not owned.
    DSIExtTablesMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                               Support::AutoPtr<MetadataHelper> helper, DSIExtSqlDataEngine* dataEngine);
    ~DSIExtTablesMetadataSource() override;

    void CloseCursor() override;
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

private:
    DSIExtSqlDataEngine* m_dataEngine;
};

}  // namespace Orvex::SQLEngine
