// ETIndexedTemporaryTable: an execution temporary table whose rows are indexed, while they are
// appended, on key values the creator gives per row.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSICollation.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTable.h"
#include "SQLEngine/TemporaryTable/Indexes/ITemporaryIndex.h"

namespace Orvex::Support {
class SqlData;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class DSIExtCustomBehaviorProvider;
class ETIndexComparator;
class ETIndexKey;

// A row's key is inserted into the index when the next row is appended, or at FinishIndex: the key
// values of the newest row are written after the row itself.
class ETIndexedTemporaryTable : public ETTemporaryTable {
public:
    ETIndexedTemporaryTable(Support::AutoPtr<ETTemporaryTableInfo> info, ETRelationalExpr* source,
                            uint8_t bytesPerCharacter, uint64_t blockBytes,
                            Support::AutoPtr<DSI::ISwapAssistant> swapAssistant);
    ~ETIndexedTemporaryTable() override;

    // A table over the columns (not owned, must outlive it) with its rows' long values cached when
    // cacheLongData is set, else read again from the source; blockCount blocks of blockBytes are
    // asked of the memory manager.
    static Support::AutoPtr<ETIndexedTemporaryTable> Create(DSI::IColumns* columns, ETRelationalExpr* source,
                                                            uint64_t blockBytes, uint64_t blockCount,
                                                            bool cacheLongData);

    // Makes a new B+-tree index over one key column per type, replacing any earlier one. The
    // comparator stays owned by the index. Throws as ETIndexComparator's constructor does.
    ETIndexComparator* CreateIndex(const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                                   const std::vector<const DSI::DSICollation*>& keyCollations,
                                   DSIExtCustomBehaviorProvider* provider);

    // With an index, the direction and offset are not used: each move is to the next row in key order
    // after the last seek.
    bool Move(uint32_t direction, int64_t offset) override;
    // With an index, the previous row's key goes into the index first.
    void AppendRow(bool makeCurrent) override;

    // Key column i of the newest row: a copy of the value's bytes, or NULL.
    void SetKeyValue(uint16_t keyColumn, Support::SqlData& value);
    void SetKeyValue(uint16_t keyColumn, const void* bytes, uint32_t length);
    // The newest row's key, still owned by the table.
    const ETIndexKey& GetCurrentKey();
    // Puts the newest row's key into the index and finishes the insertion.
    void FinishIndex();
    // Moves to the first row of the position sought; false when there is none. The probe is not read
    // by the first three seek types.
    bool Seek(const ETIndexKey* probe, ETIndexSeekType type);
    // Moves to a row by its number, without the index.
    bool MoveToRow(uint64_t row);
    // The number of the current row, from 0.
    uint64_t GetCurrentRowNumber() const;

private:
    void AddCurrentRowToIndex();

    Support::AutoPtr<ITemporaryIndex> m_index;
    Support::AutoPtr<ETIndexKey> m_pendingKey;
    Support::AutoPtr<ETIndexKey> m_currentKey;
    uint16_t m_keyColumnCount = 0;
    // The cursor stands on a row just appended, whose number is one below the base's current row.
    bool m_isOnAppendedRow = false;
};

}  // namespace Orvex::SQLEngine
