// ForwardOnlyResultCursor: fetches a result forward, one rowset after the other, through one writer
// per column that lives as long as the cursor.
#pragma once

#include <vector>

#include "ODBC/PiecewiseValueWriter.h"
#include "ODBC/ResultCursor.h"
#include "ODBC/WholeValueWriter.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IResult;
}  // namespace Orvex::DSI

namespace Orvex::ODBC {

class AppDescriptor;
class AppDescriptorRecord;
class DiagManager;

class ForwardOnlyResultCursor : public ResultCursor {
public:
    // orderedRetrieval: SQLGetData only above the bound columns and in ascending column order. maxRows:
    // the most rows the application reads (SQL_ATTR_MAX_ROWS), 0 for all of them.
    ForwardOnlyResultCursor(DSI::IResult& result, DiagManager& diagnostics, bool useBookmarks,
                            bool orderedRetrieval, uint64_t maxRows);
    // Closes the result's cursor.
    ~ForwardOnlyResultCursor() override;

    SQLRETURN FetchScroll(SQLSMALLINT orientation, SQLLEN offset, SQLULEN rowsetSize, AppDescriptor& ard,
                          SQLUSMALLINT* rowStatus, SQLULEN* rowsFetched) override;
    int64_t GetRowNumber() override;
    void GetData(uint16_t column, Support::SqlCData& target, SQLLEN* lengthOrIndicator) override;
    bool IsOnRowset() const override { return m_position == POSITION_ON_ROWSET; }

private:
    enum Position { POSITION_BEFORE_FIRST = 0, POSITION_ON_ROWSET = 1, POSITION_AFTER_END = 2 };

    struct ColumnInfo {
        int16_t sqlType;
        // Character, wide character or binary: such values go to character and binary buffers in pieces.
        bool isCharOrBinary;
    };

    // A bound column as one rowset fills it: the writer and the strides through the arrays are fixed
    // for the whole rowset, so each row only adds its index times the stride.
    struct BoundColumn {
        uint16_t column;
        AppDescriptorRecord* record;
        Support::SqlCData* target;
        PiecewiseValueWriter* piecewise;
        WholeValueWriter* whole;
        uint8_t* indicatorBase;
        uint8_t* lengthBase;
        int64_t dataStride;
        int64_t lengthStride;
        // Non-zero when the whole-value writer's converter would only copy this many bytes: non-NULL
        // values are then copied here, without the writer and converter frames.
        uint32_t plainCopySize;
        SqlValueSource* source;
    };

    // A non-NULL value copied as the converter would copy it; false, with nothing written, when it must
    // go through the writer (NULL, or a cell shorter than the copy).
    static bool CopyPlainValue(const BoundColumn& bound, SQLLEN* length);

    void ApplyBindings(AppDescriptor& ard);
    void PlanRowset(int64_t bindOffset, uint64_t bindType);
    void BuildRetrievalFlags();
    // Points the column's whole-value writer at the target, making it when missing; 07006 when the
    // column's type has no conversion to the target's C type.
    WholeValueWriter& TargetWholeWriter(uint16_t column, Support::SqlCData& target);
    // A row's status: SQL_ROW_SUCCESS, SQL_ROW_SUCCESS_WITH_INFO or SQL_ROW_ERROR. rowIndex counts from 0.
    SQLUSMALLINT FillRow(SQLULEN rowIndex);
    void CheckGetDataColumn(uint16_t column);
    bool UsesPieces(uint16_t column, int16_t cType) const;

    DSI::IResult& m_result;
    DiagManager& m_diagnostics;
    uint16_t m_columnCount = 0;
    std::vector<ColumnInfo> m_columns;
    // Indexed by column number; 0 is the bookmark column.
    std::vector<uint8_t> m_retrievable;
    bool m_useBookmarks;
    bool m_orderedRetrieval;
    uint64_t m_maxRows;
    uint64_t m_rowsMoved = 0;

    uint16_t m_highestBound = 0;
    Position m_position = POSITION_BEFORE_FIRST;
    // Indexed by column number; entry 0 stays unused.
    std::vector<AppDescriptorRecord*> m_bindings;
    std::vector<Support::AutoPtr<PiecewiseValueWriter>> m_piecewiseWriters;
    std::vector<Support::AutoPtr<WholeValueWriter>> m_wholeWriters;
    // Rebuilt by every fetch; keeps its capacity, so rows after the first fetch allocate nothing.
    std::vector<BoundColumn> m_rowsetPlan;
    int64_t m_rowsetBindOffset = 0;

    // The ARD bindings version the plan was made from; 0 when the next fetch must apply the bindings
    // again whatever the ARD says (SQLGetData retargeted a bound column's writer). No pointer to the
    // ARD is kept: the application may free it while the cursor is open.
    uint64_t m_appliedVersion = 0;
    int64_t m_rowNumber = 1;
    SQLULEN m_lastRowsetSize = 0;

    uint16_t m_lastColumnRead = 0;
    bool m_noMoreData = true;
    bool m_multipart = false;
};

}  // namespace Orvex::ODBC
