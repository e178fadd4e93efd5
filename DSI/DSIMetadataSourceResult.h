// DSIMetadataSourceResult: a catalog result: a metadata source, the catalog schema's columns and the
// call's filters joined into a forward-only row set.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIMetadataSource.h"
#include "DSI/IResult.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class DSIMetadataColumn;
class DSIMetadataColumns;
class DSIMetadataFilter;
class IColumn;

class DSIMetadataSourceResult : public IResult {
public:
    ~DSIMetadataSourceResult() override;

    DSIMetadataSourceResult(const DSIMetadataSourceResult&) = delete;
    DSIMetadataSourceResult& operator=(const DSIMetadataSourceResult&) = delete;

    // Makes column 9 (ASC_OR_DESC of SQLStatistics) read NULL on every row.
    void SetMsAccessFlag(bool in_flag) { m_msAccessFlag = in_flag; }

    void CloseCursor() override;
    // The marks are recorded and change nothing else.
    void SetDataNeeded(uint16_t in_column, bool in_isNeeded) override;
    bool GetDataNeeded(uint16_t in_column) override;
    // Schema columns from the source by tag, or derived by the result; then the source's extra columns.
    // Past them: BadColumnException "InvalidColumnNum" with the column number.
    bool RetrieveData(uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                      int64_t in_maxSize) override;
    // Throws DSIException "CellmarkingNotSupported".
    bool MarkCell(uint16_t in_column) override;
    int32_t GetResultType() override { return RESULT_TYPE_ROW_SET; }
    bool HasRowCount() override { return false; }
    int64_t GetRowCount() override { return -1; }
    IColumns* GetSelectColumns() override;
    // Forward-only: any type but 0 throws DSIException "CursorTypeNotSupported" with the type.
    void SetCursorType(uint32_t in_cursorType) override;
    void SetFetchRowsetSize(uint64_t /*in_rowsetSize*/) override {}
    // When the result filters rows it skips those a filter rejects: after a rejected row it goes on
    // forward, or backward for last and prior moves, so that it never stands on the same row again.
    bool Move(uint32_t in_direction, int64_t in_offset) override;

    // A value the result makes itself, for a column of data kind other than 200.
    virtual bool GetDerivedData(int32_t in_columnDataKind, Support::SqlData* io_data, int64_t in_offset,
                                int64_t in_maxSize) = 0;

protected:
    // Takes the source, and the columns and filters out of the caller's lists, which are left empty.
    // A null source throws DSIException "MetadataSourceNotFound" and takes nothing. With in_filterRows
    // the source first takes the filters it applies itself. Extra columns must be DSIMetadataColumns,
    // whose tag names them to the source.
    DSIMetadataSourceResult(Support::AutoPtr<DSIMetadataSource> in_source,
                            std::vector<DSIMetadataColumn*>& io_columns,
                            std::vector<DSIMetadataFilter*>& io_filters, Support::ILogger* in_log,
                            bool in_filterRows);

    // The statement's log; not owned.
    Support::ILogger* GetLog() const { return m_log; }

private:
    // Deletes what it holds in reverse order of addition.
    template <class T>
    struct OwnedList {
        OwnedList() = default;
        OwnedList(const OwnedList&) = delete;
        OwnedList& operator=(const OwnedList&) = delete;
        ~OwnedList() {
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                delete *it;
            }
        }
        std::vector<T*> items;
    };

    // True when every filter passes the source's current row.
    bool RowPasses();

    // Declared so that they go in this order: the column view, the filters, the schema columns, the
    // source, the extra columns.
    OwnedList<IColumn> m_extraColumns;
    Support::AutoPtr<DSIMetadataSource> m_source;
    OwnedList<DSIMetadataColumn> m_columns;
    OwnedList<DSIMetadataFilter> m_filters;
    Support::AutoPtr<DSIMetadataColumns> m_selectColumns;
    Support::ILogger* m_log;
    std::vector<bool> m_dataNeeded;
    bool m_msAccessFlag = false;
    bool m_filterRows;
};

}  // namespace Orvex::DSI
