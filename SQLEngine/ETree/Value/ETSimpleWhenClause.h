// ETSimpleWhenClause: one WHEN value THEN result pair of a simple CASE.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/ETBinaryValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

// Its value is the result's (the right operand); the CASE compares the WHEN value (the left one) with
// its operand itself. A null WHEN value or result throws "InvalidArgument".
class ETSimpleWhenClause : public ETBinaryValueExpr {
public:
    using ETBinaryValueExpr::ETBinaryValueExpr;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 36; }
    // 0 the WHEN value, any other index the result.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override { return GetRightOperand()->RetrieveData(request); }

    Support::SharedPtr<ETValueExpr> GetWhenValue() const {
        return Support::SharedPtr<ETValueExpr>(GetLeftOperand());
    }
};

}  // namespace Orvex::SQLEngine
