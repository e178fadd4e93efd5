// ETSearchedDelete: DELETE ... WHERE: every row of the target whose condition is true goes. A target
// with bookmarks is judged whole first, then its marked rows go; one without deletes where it stands.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETSearchedStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

using ETSearchedDeleteBase = ETUnaryExprT<ETSearchedStatement, ETTable, Support::AutoPtr<ETTable>>;

class ETSearchedDelete : public ETSearchedDeleteBase {
public:
    // A null target or condition throws "InvalidArgument"; without WHERE the condition is TRUE. The
    // cancel flag may be null and must outlive the node.
    ETSearchedDelete(Support::AutoPtr<ETTable> target, Support::AutoPtr<ETBooleanExpr> condition,
                     const SECancelFlag* cancelFlag = nullptr);
    ~ETSearchedDelete() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 82; }
    uint64_t GetNumChildren() const override { return 2; }
    // 0 the target, 1 the condition; any other index throws "InvalidArgument".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // Rows where the condition is false or unknown stay. A raised cancel flag stops before the next
    // row; rows already deleted stay deleted.
    void Execute() override;
};

}  // namespace Orvex::SQLEngine
