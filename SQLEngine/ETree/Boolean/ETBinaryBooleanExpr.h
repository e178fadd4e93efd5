// ETBinaryBooleanExpr: the base of the two connectives, AND and OR, over two conditions it owns.
#pragma once

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETBinaryBooleanExpr
    : public ETBinaryExprT<ETBooleanExpr, ETBooleanExpr, ETBooleanExpr, Support::AutoPtr<ETBooleanExpr>,
                           Support::AutoPtr<ETBooleanExpr>> {
public:
    // A null operand throws "InvalidArgument"; both given operands are deleted then.
    ETBinaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> left, Support::AutoPtr<ETBooleanExpr> right);

    void Open() override;
    void Close() override;
    // The right operand is asked only when the left one is open.
    bool IsOpen() const override;
    void Reset() override;
};

}  // namespace Orvex::SQLEngine
