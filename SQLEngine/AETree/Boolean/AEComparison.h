// AEComparison: one row value compared with another by =, <>, >, >=, < or <=; it fixes once the type
// and column attributes in which the two sides are compared.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

// Operator codes of comparisons and quantified comparisons.
constexpr int32_t AE_COMPARISON_EQ = 0;
constexpr int32_t AE_COMPARISON_NE = 1;
constexpr int32_t AE_COMPARISON_GT = 2;
constexpr int32_t AE_COMPARISON_GE = 3;
constexpr int32_t AE_COMPARISON_LT = 4;
constexpr int32_t AE_COMPARISON_LE = 5;

using AEComparisonBase = AEBinaryExprT<AEBooleanExpr, AEValueList, AEValueList, Support::AutoPtr<AEValueList>,
                                       Support::AutoPtr<AEValueList>>;

// Only the first element of each row value takes part in the typing.
class AEComparison : public AEComparisonBase {
public:
    // The context is read while the node is built. A null context or a missing or empty list throws
    // "InvalidArgument";
    // types that cannot be compared throw their SQL error (15, 17 or 35) unless the data engine's
    // coercion handler chose the type. The operator is not checked here.
    AEComparison(DSIExtDataEngineContext* context, int32_t comparisonOp, Support::AutoPtr<AEValueList> left,
                 Support::AutoPtr<AEValueList> right);
    // Copies the derived type and attributes without deriving them again.
    AEComparison(const AEComparison& other);

    void Accept(AENodeVisitor& visitor) override;
    AEComparison* Clone() const override;
    AENodeType GetNodeType() const override;
    // "AEComparison: " and the operator's name; an operator outside 0..5 throws "InvalidOperation".
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override;
    void UpdateMetadata(DSIExtDataEngineContext* context) override;
    const AEComparison* GetAsComparison() const override;
    AEComparison* GetAsComparison() override;

    int32_t GetComparisonOp() const { return m_comparisonOp; }
    DSIExtDataEngineContext* GetContext() const { return m_context; }

    // The operator's log name ("EQ" .. "LE"); another code throws "InvalidOperation" naming unit.
    static Support::orvex_wstring GetOperatorName(int32_t comparisonOp, const char* unit);

private:
    void InitializeMetadata();

    DSIExtDataEngineContext* m_context;
    int32_t m_comparisonOp;
};

}  // namespace Orvex::SQLEngine
