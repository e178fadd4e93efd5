// ETDistinctValueStore: the values of one group of a DISTINCT aggregate, appended duplicates and all to
// a one-column sorted temporary table, sorted once when reading begins and read back one distinct value
// at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/ETSortedTemporaryTable.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
struct DSICollation;
class DSIResultSetColumns;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class SqlData;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;
class ETDataRequest;
class ETLongDistinctValues;

// Equal values are those the column's cell comparator finds equal: for character values the collator
// of the argument's collation. The table lives in blocks under the process-wide memory budget and swaps
// what does not stay resident, so a group may hold more values than memory does. Long values go to a
// file of their own instead, kept whole (a table row keeps only their first bytes, and values that
// agree there must still count apart): a temporary file in the swap directory, or a memory file under
// the budget when temporary data must stay in memory. The file is removed when the store is reset or
// destroyed.
class ETDistinctValueStore {
public:
    // The column copies the argument's type (its encoding and signedness among it) and carries the
    // argument's collation with argumentColumnSize as its length; the context gives the NULL
    // collation (connection property 89) and the custom behaviour. The cancel flag must outlive the
    // store. Errors of the table's construction leave the constructor.
    ETDistinctValueStore(const Support::SqlTypeMetadata& argumentMetadata,
                         const DSI::DSICollation& argumentCollation, uint32_t argumentColumnSize,
                         uint8_t bytesPerChar, uint64_t blockSize, uint32_t blockCount,
                         const SECancelFlag* cancelFlag, DSIExtDataEngineContext& context);
    ~ETDistinctValueStore();

    ETDistinctValueStore(const ETDistinctValueStore&) = delete;
    ETDistinctValueStore& operator=(const ETDistinctValueStore&) = delete;

    // A new row for the next WriteData.
    void BeginWrite();
    // Writes the value into the row BeginWrite made; outside writing "InvalidOperation". A long
    // value's piece starting past what the value holds throws "InvalidArgument"; the file's errors
    // ("SwapSeekError", "SwapWriteError", the budget's refusal) pass up.
    bool WriteData(Support::SqlData* value, uint64_t offset);
    // The next distinct value; the first call after writing sorts. False once none is left, and on
    // every call after that. A raised cancel flag throws "OperationCanceled" before anything happens,
    // and while sorting or skipping duplicates is seen at the next row.
    bool MoveNext();
    // The value MoveNext stands on, as the request's offset and maximum size ask; true while more of
    // it remains. Before reading "InvalidOperation".
    bool RetrieveValue(ETDataRequest& request);
    // Empties the store for the next group.
    void Reset();

private:
    enum Mode : int32_t { MODE_READING = 0, MODE_IDLE = -1, MODE_WRITING = 1 };

    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    Support::AutoPtr<ETSortedTemporaryTable> m_table;
    // Instead of the table, for a long argument.
    Support::AutoPtr<ETLongDistinctValues> m_longValues;
    int32_t m_mode = MODE_IDLE;
    std::vector<SortSpec> m_sortSpecs;
    bool m_isSorted = false;
    const SECancelFlag* m_cancelFlag;
};

}  // namespace Orvex::SQLEngine
