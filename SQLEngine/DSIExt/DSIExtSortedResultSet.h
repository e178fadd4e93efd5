// DSIExtSortedResultSet: serves the rows of any result in the order of given key columns, as the
// catalog functions must return them.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/IResult.h"
#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/ETSortedTemporaryTable.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtCustomBehaviorProvider;

// The source is read whole, once, at construction, into a sorted temporary table whose cells are sized
// from the values read rather than from the declared column sizes: catalog values may be longer than
// their column claims, and are mostly far shorter. Column descriptions are still served from the source.
class DSIExtSortedResultSet : public DSI::IResult {
public:
    // Takes the source over (io_source is emptied; a failure deletes it). An empty source throws
    // SEInvalidArgumentException. The provider (may be null) supplies comparators and collators;
    // NULLs sort as the ODBC NULL collation says (0 high, 1 low, 2 start, 4 end). Reading and sorting
    // poll cancelFlag (null: a flag nothing raises) and throw "OperationCanceled" (HY008) once it is
    // raised, leaving no swap file behind.
    DSIExtSortedResultSet(Support::AutoPtr<DSI::IResult>& io_source, const std::vector<SortSpec>& sortKeys,
                          DSIExtCustomBehaviorProvider* provider, uint32_t nullCollation,
                          const SECancelFlag* cancelFlag = nullptr);
    ~DSIExtSortedResultSet() override;

    DSIExtSortedResultSet(const DSIExtSortedResultSet&) = delete;
    DSIExtSortedResultSet& operator=(const DSIExtSortedResultSet&) = delete;

    // The sorted rows are gone afterwards.
    void CloseCursor() override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;
    bool GetDataNeeded(uint16_t column) override;
    bool RetrieveData(uint16_t column, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool MarkCell(uint16_t column) override;
    int32_t GetResultType() override;
    bool HasRowCount() override;
    // The number of rows read from the source.
    int64_t GetRowCount() override;
    DSI::IColumns* GetSelectColumns() override;
    // Forward only: any other type throws DSIException "CursorTypeNotSupported".
    void SetCursorType(uint32_t cursorType) override;
    void SetFetchRowsetSize(uint64_t rowsetSize) override;
    // The first call lands on the first sorted row whatever it asks for; later calls move as the
    // temporary table does.
    bool Move(uint32_t direction, int64_t offset) override;

private:
    class SizedColumns;

    // Declared first so that it outlives the table, which polls it; nothing raises it.
    SECancelFlag m_ownCancelFlag{false};
    const SECancelFlag* m_cancelFlag;
    Support::AutoPtr<DSI::IResult> m_source;
    // The source's columns with the sizes the stored values need; the table's layout refers to them.
    Support::AutoPtr<SizedColumns> m_sizedColumns;
    Support::AutoPtr<ETSortedTemporaryTable> m_sortedTable;
    bool m_hasMoved = false;
};

}  // namespace Orvex::SQLEngine
