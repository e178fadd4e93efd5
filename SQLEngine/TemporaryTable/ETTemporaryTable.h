// ETTemporaryTable: an execution temporary table that remembers the relation its rows came from, so
// that long values need not be copied whole.
#pragma once

#include <cstdint>
#include <map>

#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"

namespace Orvex::SQLEngine {

class ETRelationalExpr;

// Each row stores a long value's first bytes and one bookmark: of the long-data cache row when the
// info made a cache, else of the source row, which is then read again on demand.
class ETTemporaryTable : public DSI::TemporaryTable {
public:
    // The source is not owned, may be null, and must outlive the table (and keep its bookmarks valid
    // while long values are read without a cache).
    ETTemporaryTable(Support::AutoPtr<ETTemporaryTableInfo> info, ETRelationalExpr* source,
                     uint8_t bytesPerCharacter, uint64_t blockBytes, uint64_t initialBlockCount,
                     Support::AutoPtr<DSI::ISwapAssistant> swapAssistant);
    ~ETTemporaryTable() override;

    // The part of a long value past the row, read again from the source row the bookmark names.
    bool RetrieveLongData(uint16_t column, Support::SqlData* io_value, int64_t offset,
                          int64_t maxSize) override;
    // Caches the value at its first piece and stores the row's bookmark once per row.
    void WriteLongData(uint16_t column, uint16_t sourceColumn, Support::SqlData* value,
                       uint64_t offset) override;

    // The source column a table column's long values come from; the first mapping of a column stays.
    void SetLongDataSourceColumn(uint16_t column, uint16_t sourceColumn);

private:
    uint16_t SourceColumnOf(uint16_t column) const;

    ETRelationalExpr* m_source;
    std::map<uint16_t, uint16_t> m_longDataColumnMap;
};

}  // namespace Orvex::SQLEngine
