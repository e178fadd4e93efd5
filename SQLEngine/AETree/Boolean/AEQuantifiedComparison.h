// AEQuantifiedComparison: a row value compared with every row of a subquery under ALL or ANY; it fixes
// once the type and column attributes of the comparison.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

constexpr int32_t AE_QUANTIFIER_ALL = 0;
constexpr int32_t AE_QUANTIFIER_ANY = 1;

using AEQuantifiedComparisonBase =
    AEBinaryExprT<AEBooleanExpr, AEValueList, AERelationalExpr, Support::AutoPtr<AEValueList>,
                  Support::AutoPtr<AERelationalExpr>>;

class AEQuantifiedComparison : public AEQuantifiedComparisonBase {
public:
    // The subquery node's first child gives the compared columns; without a column it throws
    // "InvalidAET" before the handler is asked. Otherwise as AEComparison.
    AEQuantifiedComparison(DSIExtDataEngineContext* context, int32_t comparisonOp, int32_t quantifier,
                           Support::AutoPtr<AEValueList> left, Support::AutoPtr<AERelationalExpr> subquery);
    AEQuantifiedComparison(const AEQuantifiedComparison& other);

    void Accept(AENodeVisitor& visitor) override;
    AEQuantifiedComparison* Clone() const override;
    AENodeType GetNodeType() const override;
    // "AEQuantifiedComparison: " and the operator's name; the quantifier is not written.
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override;
    void UpdateMetadata(DSIExtDataEngineContext* context) override;
    const AEQuantifiedComparison* GetAsQuantifiedComparison() const override;
    AEQuantifiedComparison* GetAsQuantifiedComparison() override;

    int32_t GetComparisonOp() const { return m_comparisonOp; }
    int32_t GetQuantifierType() const { return m_quantifier; }

private:
    void InitializeMetadata(DSIExtDataEngineContext* context);

    int32_t m_comparisonOp;
    int32_t m_quantifier;
};

}  // namespace Orvex::SQLEngine
