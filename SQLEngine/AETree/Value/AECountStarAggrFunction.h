// AECountStarAggrFunction: COUNT(*), a signed BIGINT without operand.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SQLEngine {

class AECountStarAggrFunction : public AETerminalExprT<AEValueExpr> {
public:
    AECountStarAggrFunction();
    AECountStarAggrFunction(const AECountStarAggrFunction& other);

    void Accept(AENodeVisitor& visitor) override;
    AECountStarAggrFunction* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AECountStarAggrFunction* GetAsCountStarAggrFunction() const override;
    AECountStarAggrFunction* GetAsCountStarAggrFunction() override;

    int32_t GetAggrFunctionID() const { return 2; }
};

}  // namespace Orvex::SQLEngine
