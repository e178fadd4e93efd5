// DSIExtColumnsMetadataSource: the rows of SQLColumns, one per column of each listed table, named with
// the data source's own type names.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtPartiallyFilteredMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtSkippedObjects.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtTypeNameMap.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;

// Tables are opened one at a time, for reading. A table that fails to open for a reason of its own
// is left out with a warning; a cancel or a failed connection ends the call.
class DSIExtColumnsMetadataSource : public DSIExtPartiallyFilteredMetadataSource {
public:
    // Reads the engine's type information once, here. An empty data engine throws
    // SEInvalidArgumentException.
    DSIExtColumnsMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                Support::AutoPtr<MetadataHelper> helper, DSIExtSqlDataEngine* dataEngine);
    ~DSIExtColumnsMetadataSource() override;

    // Releases the current table.
    void CloseCursor() override;
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

private:
    static DSIExtSqlDataEngine& CheckEngine(DSIExtSqlDataEngine* dataEngine);

    // The next table that opens; false at the end of the list.
    bool OpenNextTable();

    DSIExtSqlDataEngine& m_dataEngine;
    Support::SharedPtr<DSIExtResultSet> m_table;
    DSI::IColumns* m_columns = nullptr;
    int32_t m_columnIndex = -1;
    DSIExtTypeNameMap m_typeNames;
    DSIExtSkippedObjects m_skipped;
};

}  // namespace Orvex::SQLEngine
