// AEAggrFunction: AVG, COUNT, MAX, MIN, STDDEV, STDDEV_POP, SUM, VAR or VAR_POP over one operand, with
// ALL or DISTINCT; it checks the operand's type and derives the result type when it is built.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

namespace Orvex::SQLEngine {

// Kinds: 0 AVG, 1 COUNT, 3 MAX, 4 MIN, 5 STDDEV, 6 STDDEV_POP, 7 SUM, 8 VAR, 9 VAR_POP (2 is COUNT(*),
// a class of its own). Set quantifier: 0 ALL, 1 DISTINCT.
class AEAggrFunction : public AEUnaryValueExpr {
public:
    // Kind 2 or an unknown kind throws "InvalidArgument"; no operand "InvalidOperation"; an operand
    // type the function does not take "InvalidOperandTypeForSetFn".
    AEAggrFunction(int32_t kind, int32_t setQuantifier, Support::SharedPtr<AEValueExpr> operand);
    // Not validated again.
    AEAggrFunction(const AEAggrFunction& other);

    void Accept(AENodeVisitor& visitor) override;
    AEAggrFunction* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Same kind and set quantifier.
    bool IsEqualIgnoringChildren(const AENode* other) const override;
    // Checks the operand's type only, not the operand's subtree.
    void Validate() override;
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;
    const AEAggrFunction* GetAsAggrFunction() const override;
    AEAggrFunction* GetAsAggrFunction() override;
    // The result's type, size, record and nullability, not the operand's.
    Support::SqlTypeMetadata* GetMetadata() override;
    uint32_t GetColumnSize() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    int32_t IsNullable() override;

    int32_t GetAggrFunctionID() const { return m_kind; }
    int32_t GetSetQuantifier() const { return m_setQuantifier; }

private:
    void InitializeMetadata();
    void InitializeColumnMetadata();
    void MakeOtherResult(const Support::SqlTypeMetadata& operand);

    int32_t m_kind;
    Support::orvex_wstring m_name;
    int32_t m_setQuantifier;
};

}  // namespace Orvex::SQLEngine
