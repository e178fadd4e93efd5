// ETSearchedWhenClause: one WHEN condition THEN result pair of a searched CASE.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

using ETSearchedWhenClauseBase =
    ETBinaryExprT<ETValueExpr, ETBooleanExpr, ETValueExpr, Support::AutoPtr<ETBooleanExpr>,
                  Support::SharedPtr<ETValueExpr>>;

// Its value is the result's (the right operand); the CASE asks the condition (the left one) before
// reading it. A null condition or result throws "InvalidArgument".
class ETSearchedWhenClause : public ETSearchedWhenClauseBase {
public:
    using ETSearchedWhenClauseBase::ETBinaryExprT;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 33; }
    // 0 the condition, any other index the result.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    void Reset() override;
    bool RetrieveData(ETDataRequest& request) override { return GetRightOperand()->RetrieveData(request); }

    ETBoolean Evaluate() { return GetLeftOperand()->Evaluate(); }
};

}  // namespace Orvex::SQLEngine
