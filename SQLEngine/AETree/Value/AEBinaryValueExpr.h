// AEBinaryValueExpr: the base of the four arithmetic operators; it fixes the result's type, size and
// column attributes from its operands, asking the data engine's coercion handler first.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ICoercionHandler;

using AEBinaryValueExprBase = AEBinaryExprT<AEValueExpr, AEValueExpr, AEValueExpr,
                                            Support::SharedPtr<AEValueExpr>, Support::SharedPtr<AEValueExpr>>;

// Operation kinds, as the type tables number them.
constexpr int32_t AE_ARITHMETIC_PLUS = 0;
constexpr int32_t AE_ARITHMETIC_MINUS = 1;
constexpr int32_t AE_ARITHMETIC_DIVIDE = 2;
constexpr int32_t AE_ARITHMETIC_MULTIPLY = 3;

class AEBinaryValueExpr : public AEBinaryValueExprBase {
public:
    bool IsBinaryValueExpr() const override;
    const AEBinaryValueExpr* GetAsBinaryValueExpr() const override;
    AEBinaryValueExpr* GetAsBinaryValueExpr() override;

    // False when the operands keep their own types while the operation runs (date, time-stamp and
    // interval arithmetic); true when both are converted to the result type first.
    bool GetConvertOperands() const { return m_convertOperands; }
    ICoercionHandler* GetCoercionHandler() const { return m_coercionHandler; }

protected:
    // A missing operand throws "InvalidArgument"; types the tables cannot combine throw SQL error
    // 35. The handler is the data engine's and outlives the tree; null asks no hooks.
    AEBinaryValueExpr(ICoercionHandler* coercionHandler, Support::SharedPtr<AEValueExpr> left,
                      Support::SharedPtr<AEValueExpr> right, int32_t kind);
    // Takes the derived type and flags over without deriving them again.
    AEBinaryValueExpr(const AEBinaryValueExpr& other);

    // Derives the type again only when the operands' types now give another result type (dynamic
    // parameters typed at execution); true when it did. A failure keeps what was already changed.
    bool RefreshMetadata(int32_t kind);
    // Addition and multiplication do not care which operand stands left.
    bool IsEqualInEitherOrder(const AENode* other) const;

private:
    void InitializeMetadata(int32_t kind);
    void RetypeLiteralOperand(int32_t kind, bool leftIsLiteral, const Support::SqlTypeMetadata& leftType,
                              const Support::SqlTypeMetadata& rightType);

    ICoercionHandler* m_coercionHandler;
    bool m_convertOperands = true;
};

}  // namespace Orvex::SQLEngine
