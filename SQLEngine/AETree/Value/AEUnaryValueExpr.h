// AEUnaryValueExpr: the base of value nodes over one value operand (aggregate function, negation,
// alias); their column description is mostly their operand's.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

using AEUnaryValueExprBase = AEUnaryExprT<AEValueExpr, AEValueExpr, Support::SharedPtr<AEValueExpr>>;

// Names stay the node's own (an alias answers its alias), while type, size, nullability and collation
// are the operand's. Without an operand those questions throw "InvalidOperation" with their name.
class AEUnaryValueExpr : public AEUnaryValueExprBase {
public:
    bool IsUnaryValueExpr() const override;
    const AEUnaryValueExpr* GetAsUnaryValueExpr() const override;
    AEUnaryValueExpr* GetAsUnaryValueExpr() override;

    uint32_t GetColumnSize() override;
    int32_t GetSearchable() override;
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    bool IsAutoUnique() override;
    bool IsCaseSensitive() override;
    int32_t IsNullable() override;
    int32_t GetCollatingCoercibility() override;
    DSI::DSICollation* GetCollatingSequence() override;

protected:
    AEUnaryValueExpr() = default;
    explicit AEUnaryValueExpr(Support::SharedPtr<AEValueExpr> operand);
    AEUnaryValueExpr(const AEUnaryValueExpr& other);

    // The operand the IColumn questions go to; throws naming the operation when there is none.
    AEValueExpr* RequireOperand(const char* operation);
};

}  // namespace Orvex::SQLEngine
