// ETSearchedDelete: DELETE ... WHERE: every row of the target whose condition is true goes. A target
// with bookmarks is judged whole first, then its marked rows go; one without deletes where it stands.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

using ETSearchedDeleteBase = ETUnaryExprT<ETRowCountStatement, ETTable, Support::AutoPtr<ETTable>>;

class ETSearchedDelete : public ETSearchedDeleteBase {
public:
    // A null target or condition throws "InvalidArgument"; without WHERE the condition is TRUE.
    ETSearchedDelete(Support::AutoPtr<ETTable> target, Support::AutoPtr<ETBooleanExpr> condition);
    ~ETSearchedDelete() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 82; }
    uint64_t GetNumChildren() const override { return 2; }
    // 0 the target, 1 the condition; any other index throws "InvalidArgument".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // Rows where the condition is false or unknown stay.
    void Execute() override;
    int64_t GetRowCount() override { return m_rowCount; }

    ETBooleanExpr* GetCondition() const { return m_condition.get(); }

private:
    Support::AutoPtr<ETBooleanExpr> m_condition;
    int64_t m_rowCount = -1;
};

}  // namespace Orvex::SQLEngine
