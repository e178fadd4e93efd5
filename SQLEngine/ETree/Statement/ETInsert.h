// ETInsert: INSERT from a row source (VALUES rows or a query): each source row becomes a new row of the
// target, columns written in table order, unlisted columns given their default.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

using ETInsertBase = ETBinaryExprT<ETRowCountStatement, ETTable, ETRelationalExpr, Support::AutoPtr<ETTable>,
                                   Support::AutoPtr<ETRelationalExpr>>;

class ETInsert : public ETInsertBase {
public:
    // targetColumns describe every column of the target in table order. insertColumns are the column
    // references of the statement's column list, possibly none; without them source column i goes to
    // target column i. The cancel flag may be null and must outlive the node. A null target, source,
    // column list or description, or a source column with no target column, throws "InvalidArgument".
    ETInsert(Support::AutoPtr<ETTable> target, Support::AutoPtr<DSI::IColumns> targetColumns,
             Support::AutoPtr<ETValueList> insertColumns, Support::AutoPtr<ETRelationalExpr> source,
             const SECancelFlag* cancelFlag);
    ~ETInsert() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 78; }
    uint64_t GetNumChildren() const override { return 3; }
    // 0 the target, 1 the source, 2 the insert columns; any other index throws "InvalidArgument".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // A raised cancel flag stops before the next source row. A failure or cancel removes the rows
    // already appended.
    void Execute() override;
    int64_t GetRowCount() override { return m_rowCount; }

private:
    // Where a source column's value goes: a request typed as the target column.
    struct ColumnWriter {
        ETDataRequest request;
        uint16_t sourceColumn;
    };

    void WriteRowValues(ETTable& target, ETRelationalExpr& source);

    Support::AutoPtr<ETValueList> m_insertColumns;
    Support::AutoPtr<DSI::IColumns> m_targetColumns;
    // Indexed by target column; empty for a column that receives no value. Declared after the
    // description, whose types the requests borrow, so that they go first.
    std::vector<Support::AutoPtr<ColumnWriter>> m_writers;
    int64_t m_rowCount = -1;
    const SECancelFlag* m_cancelFlag;
};

}  // namespace Orvex::SQLEngine
