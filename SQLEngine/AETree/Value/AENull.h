// AENull: the NULL keyword as a value.
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AENull : public AETerminalExprT<AEValueExpr> {
public:
    AENull();
    // The copy makes its own type again when first asked.
    AENull(const AENull& other);
    ~AENull() override;

    void Accept(AENodeVisitor& visitor) override;
    AENull* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // A one-character wide-character type, made at the first call; the other IColumn answers do not
    // see it (the column size stays 0).
    Support::SqlTypeMetadata* GetMetadata() override;

protected:
    const DSI::DSIColumnMetadata& GetDefaultColumnMetadata() const override;

private:
    Support::AutoPtr<Support::SqlTypeMetadata> m_nullMetadata;
};

}  // namespace Orvex::SQLEngine
