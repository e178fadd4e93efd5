// ETSearchedUpdate: UPDATE ... SET ... WHERE: every row of the target whose condition is true gets the
// new values, in one pass that overwrites where it stands.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETSearchedStatement.h"
#include "SQLEngine/ETree/Statement/ETSetClause.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

using ETSearchedUpdateBase = ETBinaryExprT<ETSearchedStatement, ETTable, ETSetClauseList,
                                           Support::AutoPtr<ETTable>, Support::AutoPtr<ETSetClauseList>>;

class ETSearchedUpdate : public ETSearchedUpdateBase {
public:
    // targetColumns describe the target's columns in table order and are only read here. A null target,
    // clause list, description or condition, or a clause naming no column of the target, throws
    // "InvalidArgument"; without WHERE the condition is TRUE. The cancel flag may be null and must
    // outlive the node. With judgeAllFirst every row is judged before the first is updated (see
    // ETSearchedStatement::RunSearch); with valuesFirst, for SET values that read the target, every
    // row's new values are computed too before the first is written, so that each sees the table as the
    // statement found it (a target without bookmarks is updated in one pass).
    ETSearchedUpdate(Support::AutoPtr<ETTable> target, Support::AutoPtr<DSI::IColumns> targetColumns,
                     Support::AutoPtr<ETSetClauseList> setClauses, Support::AutoPtr<ETBooleanExpr> condition,
                     const SECancelFlag* cancelFlag = nullptr, bool judgeAllFirst = false,
                     bool valuesFirst = false);
    ~ETSearchedUpdate() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 83; }
    uint64_t GetNumChildren() const override { return 3; }
    // 0 the target, 1 the SET clauses, 2 the condition; any other index throws "InvalidArgument".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // Every new value of a row is computed from the row as it was before any of them is written, so
    // SET a = b, b = a swaps the two. A raised cancel flag stops before the next row; rows already
    // updated keep their new values.
    void Execute() override;

private:
    using RowValues = std::vector<Support::AutoPtr<ETDataRequest>>;

    // The clauses' values for the current row, into values, which hold one request per clause.
    void ComputeValues(ETSetClauseList& clauses, RowValues& values);
    void WriteRow(ETTable& target, ETSetClauseList& clauses, const RowValues& values);
    // Requests like m_requests, with cells of their own, for a row whose values are kept.
    RowValues NewRowValues() const;

    // One per clause, in clause order, typed as the clause's column; each holds the whole new value.
    RowValues m_requests;
    // The clauses' target columns, in clause order: what a failed statement writes back.
    std::vector<uint16_t> m_setColumns;
    bool m_judgeAllFirst;
    bool m_valuesFirst;
};

}  // namespace Orvex::SQLEngine
