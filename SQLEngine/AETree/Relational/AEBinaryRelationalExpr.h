// AEBinaryRelationalExpr: the base of relational operators over two relations (joins and set
// operations).
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex::SQLEngine {

using AEBinaryRelationalExprBase =
    AEBinaryExprT<AERelationalExpr, AERelationalExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>,
                  Support::AutoPtr<AERelationalExpr>>;

class AEBinaryRelationalExpr : public AEBinaryRelationalExprBase {
public:
    bool IsBinaryRelationalExpr() const override;
    const AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() const override;
    AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() override;

protected:
    AEBinaryRelationalExpr(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right);
    AEBinaryRelationalExpr(const AEBinaryRelationalExpr& other);
    AEBinaryRelationalExpr(const AEBinaryRelationalExpr& other,
                           Support::AutoPtr<AERelationalExpr> clonedLeft);

    // Joins and cross joins: the left operand's columns, then the right operand's.
    uint16_t ConcatenatedColumnCount();
    DSI::IColumn* ConcatenatedColumn(uint16_t index, const char* unit);
    void RouteDataNeeded(uint16_t column, bool isNeeded);
    // The left operand first; a column both sides have is reported from the left.
    bool FindInOperands(const QualifiedColumnName& name, bool caseSensitive, AEColumnInfo& out_info,
                        const char* unit);
};

}  // namespace Orvex::SQLEngine
