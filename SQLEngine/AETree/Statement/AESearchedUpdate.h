// AESearchedUpdate: UPDATE of a table's rows that meet a condition (the constant TRUE without WHERE).
#pragma once

#include "SQLEngine/AETree/AETernaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"

namespace Orvex::SQLEngine {

using AESearchedUpdateBase =
    AETernaryExprT<AERowCountStatement, AETable, AESetClauseList, AEBooleanExpr, Support::AutoPtr<AETable>,
                   Support::AutoPtr<AESetClauseList>, Support::AutoPtr<AEBooleanExpr>>;

class AESearchedUpdate : public AESearchedUpdateBase {
public:
    // Any operand null throws "InvalidArgument". A DEFAULT assigned in the SET list takes its target
    // column's type here.
    AESearchedUpdate(Support::AutoPtr<AETable> table, Support::AutoPtr<AESetClauseList> setClauses,
                     Support::AutoPtr<AEBooleanExpr> condition);
    AESearchedUpdate(const AESearchedUpdate& other);

    void Accept(AENodeVisitor& visitor) override;
    // The copy's columns are rebound to the copy's table by the clone validator.
    AESearchedUpdate* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AESearchedUpdate* GetAsSearchedUpdate() const override;
    AESearchedUpdate* GetAsSearchedUpdate() override;
};

}  // namespace Orvex::SQLEngine
