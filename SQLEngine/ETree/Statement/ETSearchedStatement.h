// ETSearchedStatement: what searched DELETE and UPDATE share: the WHERE condition, the count of the rows
// it chose, and the one pass over the target that chooses them.
#pragma once

#include <cstdint>
#include <functional>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETStatementUndo;
class ETTable;

class ETSearchedStatement : public ETRowCountStatement {
public:
    int64_t GetRowCount() override { return m_rowCount; }
    ETBooleanExpr* GetCondition() const { return m_condition.get(); }

protected:
    // Called once from the statement's constructor. Without WHERE the condition is TRUE; a null one
    // throws "InvalidArgument". The cancel flag may be null and must outlive the node.
    void SetSearch(Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag);

    // One execution: opens the target, the statement's other children (openOthers, may be empty) and
    // the condition, runs onRow on each row whose condition is true, and closes them all again, also on
    // failure. onRow tells the undo what it is about to change: a failure or cancel (a raised flag stops
    // before the next row) puts the rows already changed back. With judgeAllFirst, a target that
    // has bookmarks has every row judged before onRow runs on any, so that a condition reading the
    // target itself sees the table as the statement found it; onJudged (may be empty) then runs on
    // each row found true as it is judged, in the order onRow later meets them.
    void RunSearch(ETTable& target, const std::function<void(ETStatementUndo&)>& onRow,
                   bool judgeAllFirst = false, const std::function<void()>& openOthers = {},
                   const std::function<void()>& closeOthers = {}, const std::function<void()>& onJudged = {});

private:
    void CheckCanceled() const;

    Support::AutoPtr<ETBooleanExpr> m_condition;
    const SECancelFlag* m_cancelFlag = nullptr;
    int64_t m_rowCount = -1;
};

}  // namespace Orvex::SQLEngine
