// AESearchedCase: CASE WHEN condition THEN result ... [ELSE result] END; its type is the union of its
// non-NULL branches, derived when it is built and whenever an arm list or ELSE is put in.
#pragma once

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ICoercionHandler;

class AESearchedCase : public AEValueExpr {
public:
    // The list holds AESearchedWhenClause arms, at least one; the ELSE may be empty. The handler is
    // the data engine's and outlives the tree; null means none.
    AESearchedCase(Support::AutoPtr<AEValueList> whenClauses, Support::SharedPtr<AEValueExpr> elseClause,
                   ICoercionHandler* coercionHandler);
    // The type is derived anew for the copy.
    AESearchedCase(const AESearchedCase& other);
    ~AESearchedCase() override;

    void Accept(AENodeVisitor& visitor) override;
    AESearchedCase* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    // 0 the arm list (null while taken out), 1 the ELSE.
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    const AESearchedCase* GetAsSearchedCase() const override;
    AESearchedCase* GetAsSearchedCase() override;
    // Derives the type again from the branches, one of which an application's binding typed anew.
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;

    AEValueList* GetWhenClauseList() const { return m_whenClauses.get(); }
    Support::AutoPtr<AEValueList> TakeWhenClauseList();
    // Derives the type again; a failed derivation keeps the list and the previous type.
    void SetWhenClauseList(Support::AutoPtr<AEValueList> whenClauses);

    bool HasElseClause() const { return static_cast<bool>(m_elseClause); }
    AEValueExpr* GetElseClause() const;
    Support::SharedPtr<AEValueExpr> TakeElseClause();
    void SetElseClause(Support::SharedPtr<AEValueExpr> elseClause);

private:
    void ComputeMetadata();

    Support::AutoPtr<AEValueList> m_whenClauses;
    // Declared after the list so that it is released first.
    Support::SharedPtr<AEValueExpr> m_elseClause;
    ICoercionHandler* m_coercionHandler;
};

}  // namespace Orvex::SQLEngine
