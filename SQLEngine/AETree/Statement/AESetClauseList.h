// AESetClauseList: the SET assignments of an UPDATE, in the order written.
#pragma once

#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"

namespace Orvex::SQLEngine {

class AESetClauseList : public AENodeListT<AENode, AESetClause> {
public:
    AESetClauseList() = default;
    AESetClauseList(const AESetClauseList& other) = default;

    void Accept(AENodeVisitor& visitor) override;
    AESetClauseList* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AESetClauseList* GetAsSetClauseList() const override;
    AESetClauseList* GetAsSetClauseList() override;

    // Two clauses naming one column (compared as the table spells it, case-sensitively) throw
    // "DuplicatedUpdateColumnName" with that name; then every clause is validated.
    void Validate() override;
};

}  // namespace Orvex::SQLEngine
