// ETLongDataCacheTable: the long-data cache of an execution temporary table, which fetches each long
// value piece by piece from the relation the rows are copied from.
#pragma once

#include <cstdint>

#include "DSI/TemporaryTable/LongDataCacheTable.h"

namespace Orvex::SQLEngine {

class ETRelationalExpr;

class ETLongDataCacheTable : public DSI::LongDataCacheTable {
public:
    // The source is not owned and must outlive the cache.
    ETLongDataCacheTable(Support::AutoPtr<DSI::LongDataCacheColumns> cacheColumns,
                         Support::AutoPtr<DSI::TemporaryTableInfo> info, ETRelationalExpr* source,
                         uint8_t bytesPerCharacter, uint64_t blockBytes,
                         Support::AutoPtr<DSI::ISwapAssistant> swapAssistant);
    ~ETLongDataCacheTable() override;

    // The next piece of the source's current value, from offset 0 and at most maxSize bytes; true
    // while more remains.
    bool RetrieveSourceData(uint16_t sourceColumn, Support::SqlData* io_value, int64_t offset,
                            int64_t maxSize) override;

private:
    ETRelationalExpr* m_source;
};

}  // namespace Orvex::SQLEngine
