// AEBooleanTrue: the condition that always holds, standing where a statement or a node has none.
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex::SQLEngine {

class AEBooleanTrue : public AETerminalExprT<AEBooleanExpr> {
public:
    AEBooleanTrue() = default;
    AEBooleanTrue(const AEBooleanTrue& other) = default;

    void Accept(AENodeVisitor& visitor) override;
    AEBooleanTrue* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEBooleanTrue* GetAsBooleanTrue() const override;
    AEBooleanTrue* GetAsBooleanTrue() override;
};

}  // namespace Orvex::SQLEngine
