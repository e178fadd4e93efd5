#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/TemporaryTable/ETLongDataCacheTable.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

namespace {

constexpr int16_t kSqlBinary = -2;
constexpr uint64_t kCacheBlockBytes = 16384;
constexpr uint64_t kCacheBlockLimit = 4;
constexpr uint8_t kETTemporaryTableInfoBytesPerCharacter = 2;

Support::AutoPtr<DSI::LongDataCacheTable> MakeCache(DSI::IColumns& columns, ETRelationalExpr* source) {
    Support::AutoPtr<DSI::LongDataCacheColumns> cacheColumns =
        DSI::LongDataCacheTable::CreateCacheColumns(columns);
    Support::AutoPtr<DSI::TemporaryTableInfo> cacheInfo(
        new DSI::TemporaryTableInfo(cacheColumns->m_columns.get()));
    Support::AutoPtr<DSI::ISwapAssistant> assistant(
        new ETMSSwapAssistant(DSI::MemoryManager::GetInstance()->GetResidentBlockLimit(kCacheBlockLimit)));
    return Support::AutoPtr<DSI::LongDataCacheTable>(new ETLongDataCacheTable(
        std::move(cacheColumns), std::move(cacheInfo), source, kETTemporaryTableInfoBytesPerCharacter,
        kCacheBlockBytes, std::move(assistant)));
}

}  // namespace

ETTemporaryTableInfo::ETTemporaryTableInfo(DSI::IColumns* columns, ETRelationalExpr* source,
                                           bool cacheLongData)
    : DSI::TemporaryTableInfo(columns) {
    const uint16_t count = columns->GetColumnCount();
    m_longDataFlags.assign(count, 0);
    for (uint16_t i = 0; i < count; ++i) {
        if (!columns->GetColumn(i)->GetMetadata()->IsLong()) {
            continue;
        }
        m_longDataFlags[i] = 1;
        if (source == nullptr || m_bookmarkValue != nullptr) {
            continue;
        }
        m_bookmarkLength = source->GetBookmarkSize();
        if (cacheLongData || m_bookmarkLength == 0) {
            m_longDataCache = MakeCache(*columns, source);
            m_bookmarkLength = m_longDataCache->GetBookmarkSize();
        }
        Support::AutoPtr<DSI::DSIColumnMetadata> record(new DSI::DSIColumnMetadata);
        record->m_length = m_bookmarkLength;
        Support::AutoPtr<Support::SqlTypeMetadata> type =
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(kSqlBinary, false, 0);
        type->SetLengthOrIntervalPrecision(m_bookmarkLength);
        m_bookmarkColumn.reset(new DSI::DSIResultSetColumn(std::move(type), std::move(record)));
        m_bookmarkValue =
            Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_bookmarkColumn->GetMetadata());
        m_bookmarkValue->SetLength(m_bookmarkLength);
    }
    if (m_bookmarkValue != nullptr) {
        m_bookmarkColumnIndex = count;
    }
}

ETTemporaryTableInfo::~ETTemporaryTableInfo() = default;

}  // namespace Orvex::SQLEngine
