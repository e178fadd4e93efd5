// AESimpleCase: CASE operand WHEN value THEN result ... [ELSE result] END. It decides, for each WHEN
// value, the type in which the operand meets it, and for the whole CASE the union type of its
// non-NULL branches; both again whenever a part is put in.
#pragma once

#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ICoercionHandler;

class AESimpleCase : public AEValueExpr {
public:
    using TypeList = std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>;
    using ColumnList = std::vector<Support::AutoPtr<DSI::DSIColumnMetadata>>;

    // The operand and a list of at least one AESimpleWhenClause are required ("InvalidArgument"); the
    // ELSE may be empty. The handler is the data engine's and outlives the tree; null means none.
    AESimpleCase(Support::SharedPtr<AEValueExpr> caseOperand, Support::AutoPtr<AEValueList> whenClauses,
                 Support::SharedPtr<AEValueExpr> elseClause, ICoercionHandler* coercionHandler);
    // Types are derived anew for the copy; its WHEN arms point at the copy's comparison types.
    AESimpleCase(const AESimpleCase& other);
    ~AESimpleCase() override;

    void Accept(AENodeVisitor& visitor) override;
    AESimpleCase* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    // 0 the operand and 1 the arm list (each null while taken out), 2 the ELSE.
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    const AESimpleCase* GetAsSimpleCase() const override;
    AESimpleCase* GetAsSimpleCase() override;
    // Derives the comparison and result types again, one of whose parts an application's binding typed
    // anew.
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;

    // Take hands a part out without deriving anything; Set puts one into an empty slot and derives the
    // types again (a failed derivation keeps the new part and the previous types).
    AEValueExpr* GetCaseOperand() const;
    Support::SharedPtr<AEValueExpr> TakeCaseOperand();
    void SetCaseOperand(Support::SharedPtr<AEValueExpr> caseOperand);
    AEValueList* GetWhenClauseList() const { return m_whenClauses.get(); }
    Support::AutoPtr<AEValueList> TakeWhenClauseList();
    void SetWhenClauseList(Support::AutoPtr<AEValueList> whenClauses);
    bool HasElseClause() const { return static_cast<bool>(m_elseClause); }
    AEValueExpr* GetElseClause() const;
    Support::SharedPtr<AEValueExpr> TakeElseClause();
    void SetElseClause(Support::SharedPtr<AEValueExpr> elseClause);

    // Element i: the type and attributes in which the operand and WHEN value i are compared.
    const TypeList& GetWhenComparisonMetadata() const { return m_whenTypes; }
    const ColumnList& GetWhenComparisonColumnMetadata() const { return m_whenColumns; }

    // The type in which the operand meets the WHEN values, for typing a dynamic parameter standing as
    // the operand: folded over the WHEN values that are not markers, computed once and kept for the
    // node's life; null when every WHEN value is a marker.
    Support::SqlTypeMetadata* GetCaseOperandComparisonMetadata();

private:
    void InitializeMetadata();

    Support::SharedPtr<AEValueExpr> m_caseOperand;
    Support::AutoPtr<AEValueList> m_whenClauses;
    Support::SharedPtr<AEValueExpr> m_elseClause;
    ICoercionHandler* m_coercionHandler;
    TypeList m_whenTypes;
    ColumnList m_whenColumns;
    Support::AutoPtr<Support::SqlTypeMetadata> m_operandComparisonType;
};

}  // namespace Orvex::SQLEngine
