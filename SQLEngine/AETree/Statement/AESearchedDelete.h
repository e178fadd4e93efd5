// AESearchedDelete: DELETE from a table with a condition (the constant TRUE when there is no WHERE).
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Orvex::SQLEngine {

using AESearchedDeleteBase = AEBinaryExprT<AERowCountStatement, AETable, AEBooleanExpr,
                                           Support::AutoPtr<AETable>, Support::AutoPtr<AEBooleanExpr>>;

class AESearchedDelete : public AESearchedDeleteBase {
public:
    // A null table or condition throws "InvalidArgument".
    AESearchedDelete(Support::AutoPtr<AETable> table, Support::AutoPtr<AEBooleanExpr> condition);
    AESearchedDelete(const AESearchedDelete& other);

    void Accept(AENodeVisitor& visitor) override;
    AESearchedDelete* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AESearchedDelete* GetAsSearchedDelete() const override;
    AESearchedDelete* GetAsSearchedDelete() override;
};

}  // namespace Orvex::SQLEngine
