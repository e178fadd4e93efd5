// DSIExtPrimaryKeysMetadataSource: the rows of SQLPrimaryKeys for one table, from the primary-key
// entry of the table's index list.
#pragma once

#include <cstdint>

#include "DSI/DSIMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;
class IIndexMetadata;

class DSIExtPrimaryKeysMetadataSource : public DSI::DSIMetadataSource {
public:
    // Opens the named table at once; without a table name no table is opened and there are no rows.
    // An empty data engine throws SEInvalidArgumentException.
    DSIExtPrimaryKeysMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                    DSIExtSqlDataEngine* dataEngine);
    ~DSIExtPrimaryKeysMetadataSource() override;

    // Releases the table.
    void CloseCursor() override;
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

private:
    Support::SharedPtr<DSIExtResultSet> m_table;
    Support::orvex_wstring m_columnName;
    int32_t m_position = -1;
    IIndexMetadata* m_primaryKey = nullptr;
};

}  // namespace Orvex::SQLEngine
