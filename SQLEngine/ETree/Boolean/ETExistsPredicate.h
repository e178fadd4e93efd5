// ETExistsPredicate: EXISTS (subquery), true when the subquery yields a row for the current outer row.
#pragma once

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// Never unknown: a row of NULLs is still a row.
class ETExistsPredicate
    : public ETUnaryExprT<ETBooleanExpr, ETRelationalExpr, Support::AutoPtr<ETRelationalExpr>> {
public:
    // A null subquery throws "InvalidArgument".
    explicit ETExistsPredicate(Support::AutoPtr<ETRelationalExpr> subquery);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 6; }
    Support::orvex_wstring GetLogString() const override;
    void Open() override { GetOperand()->Open(0); }
    void Close() override { GetOperand()->Close(); }
    bool IsOpen() const override { return GetOperand()->IsOpen(); }
    void Reset() override { GetOperand()->Reset(); }
    // Resets the subquery first, so a correlated one sees the outer row current now.
    ETBoolean Evaluate() override;
};

}  // namespace Orvex::SQLEngine
