// AEDefault: the DEFAULT keyword in an INSERT value list; its type is the target column's.
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SQLEngine {

class AEDefault : public AETerminalExprT<AEValueExpr> {
public:
    AEDefault() = default;
    AEDefault(const AEDefault& other);

    void Accept(AENodeVisitor& visitor) override;
    AEDefault* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEDefault* GetAsDefault() const override;
    AEDefault* GetAsDefault() override;
    // The target type; before the INSERT gives one throws "InvalidOperation".
    Support::SqlTypeMetadata* GetMetadata() override;

    // Not owned: the INSERT node owns the target type and outlives this use of it.
    virtual void SetMetadata(Support::SqlTypeMetadata* targetType);

private:
    Support::SqlTypeMetadata* m_targetType = nullptr;
};

}  // namespace Orvex::SQLEngine
