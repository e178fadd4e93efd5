#include "SQLEngine/TemporaryTable/ETLongDataCacheTable.h"

#include <utility>

#include "DSI/TemporaryTable/ISwapAssistant.h"
#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"

namespace Orvex::SQLEngine {

ETLongDataCacheTable::ETLongDataCacheTable(Support::AutoPtr<DSI::LongDataCacheColumns> cacheColumns,
                                           Support::AutoPtr<DSI::TemporaryTableInfo> info,
                                           ETRelationalExpr* source, uint8_t bytesPerCharacter,
                                           uint64_t blockBytes,
                                           Support::AutoPtr<DSI::ISwapAssistant> swapAssistant)
    : DSI::LongDataCacheTable(std::move(cacheColumns), std::move(info), bytesPerCharacter, blockBytes,
                              std::move(swapAssistant)),
      m_source(source) {}

ETLongDataCacheTable::~ETLongDataCacheTable() = default;

bool ETLongDataCacheTable::RetrieveSourceData(uint16_t sourceColumn, Support::SqlData* io_value,
                                              int64_t offset, int64_t maxSize) {
    ETDataRequest request(io_value);
    request.SetOffset(offset);
    request.SetMaxSize(maxSize);
    return m_source->RetrieveData(sourceColumn, request);
}

}  // namespace Orvex::SQLEngine
