// ETResultSet: a forward-only cursor over a query's execution tree. Its columns are described by the
// algebra statement, so the description exists before execution and does not change with it.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETResult.h"
#include "SQLEngine/ETree/ETRowPieces.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEStatement;
class ETRelationalExpr;

class ETResultSet : public ETResult {
public:
    // The statement must be a query; it is deleted with the result when ownsStatement is set, also
    // when describing its columns throws.
    ETResultSet(AEStatement* statement, bool ownsStatement, Support::SharedPtr<ETQuery> query);
    ~ETResultSet() override;

    ETResultSet(const ETResultSet&) = delete;
    ETResultSet& operator=(const ETResultSet&) = delete;

    void CloseCursor() override;
    // A piece of a long value is cut from the whole value, computed once per row.
    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    bool MarkCell(uint16_t) override { return false; }
    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_SET; }
    bool HasRowCount() override { return GetRowCount() != -1; }
    int64_t GetRowCount() override;
    DSI::IColumns* GetSelectColumns() override { return m_columns.get(); }
    // Opens the tree; nothing else does. A failed open closes it again.
    void SetCursorType(uint32_t cursorType) override;
    // Only next, and only while open. A failed move leaves the cursor open, so it can still be closed.
    bool Move(uint32_t direction, int64_t offset) override;
    ETResultSet* GetAsResultSet() override { return this; }

private:
    AEStatement* m_statement;
    bool m_ownsStatement;
    Support::SharedPtr<ETQuery> m_query;
    ETRelationalExpr* m_root;
    Support::AutoPtr<DSI::IColumns> m_columns;
    ETRowPieces m_pieces;
    bool m_isOpen = false;
};

}  // namespace Orvex::SQLEngine
