// DSIExtStatisticsMetadataSource: the rows of SQLStatistics for one table: a table-statistics row when
// the table knows its row count, then one row per column of each index.
#pragma once

#include <cstdint>

#include "DSI/DSIMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;
class IIndexMetadata;

class DSIExtStatisticsMetadataSource : public DSI::DSIMetadataSource {
public:
    // Opens the named table at once. The unique argument 0 keeps unique indexes only. An empty data
    // engine throws SEInvalidArgumentException.
    DSIExtStatisticsMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                   DSIExtSqlDataEngine* dataEngine);
    ~DSIExtStatisticsMetadataSource() override;

    // Releases the table.
    void CloseCursor() override;
    // CARDINALITY is the row count clamped to the INTEGER range.
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

private:
    Support::SharedPtr<DSIExtResultSet> m_table;
    int32_t m_position = -1;
    uint64_t m_nextIndex = 0;
    IIndexMetadata* m_currentIndex = nullptr;
    bool m_isUniqueOnly = false;
    bool m_isTableRowDone = false;
};

}  // namespace Orvex::SQLEngine
