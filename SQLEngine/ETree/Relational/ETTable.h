// ETTable: a base table of the data source as a row source, reached through the result set the data
// engine opened for it; also the target the data-modification statements write rows through.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtResultSet;

class ETTable : public ETRelationalExpr {
public:
    // A null result throws "InvalidArgument". isOuterJoinOperand: a table standing on no row reads as
    // the null row of an outer join.
    ETTable(Support::SharedPtr<DSIExtResultSet> result, bool isOuterJoinOperand);
    ~ETTable() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 62; }
    uint64_t GetNumChildren() const override { return 0; }
    // Throws "InvalidOperation": a table has no children.
    ETNode* GetChild(uint64_t index) override;
    // "ETTable: catalog.schema.table", both dots written even where a name is empty.
    Support::orvex_wstring GetLogString() const override;

    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return m_isOpen; }
    void Reset() override;
    ETTable* GetAsTable() override { return this; }
    DSI::IColumn* GetColumn(uint16_t column) override;
    DSI::IColumns* GetColumns() override;
    uint16_t GetColumnCount() override;
    bool GetDataNeeded(uint16_t column) override;
    int64_t GetRowCount() override;
    bool IsOffsetSupported() override;
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;
    uint16_t GetBookmarkSize() override;
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* bookmark) override;

    // Row writing, each passed to the result: a new empty row becomes current; the current row goes;
    // a value (null data with isDefault for the column's default) at an offset into it, true when it
    // was cut to fit.
    virtual void AppendRow();
    virtual void DeleteRow();
    virtual bool WriteData(uint16_t column, Support::SqlData* data, int64_t offset, bool isDefault);
    // Around the writes of the current row's columns; finishing also ends an appended row.
    void OnStartRowUpdate();
    void OnFinishRowUpdate();

    DSIExtResultSet* GetResultSet() const { return m_result.Get(); }
    bool IsOuterJoinOperand() const { return m_isOuterJoinOperand; }

protected:
    bool DoMove(ETMoveRequest& request) override;
    // The null-row rule of an outer join: true when the request was answered with NULL.
    bool RetrieveNullRow(uint16_t column, ETDataRequest& request, const char* sourceUnit, int32_t line);
    bool HasRow() const { return m_hasRow; }
    void SetHasRow(bool hasRow) { m_hasRow = hasRow; }

private:
    Support::SharedPtr<DSIExtResultSet> m_result;
    bool m_isOuterJoinOperand;
    bool m_hasRow = false;
    bool m_isOpen = false;
};

}  // namespace Orvex::SQLEngine
