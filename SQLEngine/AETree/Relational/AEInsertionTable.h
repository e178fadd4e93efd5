// AEInsertionTable: the VALUES rows of an INSERT with the target columns they are written to; its
// output columns are the target columns and each child is one row.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEInsertionTable : public AERelationalExpr {
public:
    // Takes the column set and the rows, in order: the first apart from the others (null when there
    // are no rows), and the caller's list of the others itself (left empty). A null row throws
    // "InvalidArgument"; a row whose length differs from the column count throws
    // "InvalidNumberInsertValues" (row length, column count); either takes nothing: the rows stay the
    // caller's.
    AEInsertionTable(Support::AutoPtr<DSI::IColumns> columns, Support::AutoPtr<AEValueList>& firstRow,
                     std::vector<Support::AutoPtr<AEValueList>>& otherRows);
    // The copy owns copies of the target column descriptions, so it outlives this node.
    AEInsertionTable(const AEInsertionTable& other);
    ~AEInsertionTable() override;

    void Accept(AENodeVisitor& visitor) override;
    AEInsertionTable* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    // An index at or past the row count throws "InvalidArgument".
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;
    const AEInsertionTable* GetAsInsertionTable() const override;
    AEInsertionTable* GetAsInsertionTable() override;
    // The rows are written whole: no column can be left out.
    void SetDataNeeded(uint16_t column, bool isNeeded) override;

private:
    AEValueList* RowAt(uint64_t index) const;

    Support::AutoPtr<DSI::IColumns> m_columns;
    // The first row apart from the others: most statements write one, and then the node needs no list.
    Support::AutoPtr<AEValueList> m_firstRow;
    std::vector<Support::AutoPtr<AEValueList>> m_otherRows;
};

}  // namespace Orvex::SQLEngine
