// AETop: TOP n or TOP n PERCENT without ordering. The row count is held and parented but is not a
// child, so walks over children do not reach it.
#pragma once

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AETop : public AEUnaryRelationalExpr {
public:
    // A null row count throws "InvalidArgument".
    AETop(Support::AutoPtr<AERelationalExpr> operand, Support::SharedPtr<AEValueExpr> topNExpr,
          bool isPercent);
    AETop(const AETop& other);
    ~AETop() override;

    void Accept(AENodeVisitor& visitor) override;
    AETop* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AETop* GetAsTop() const override;
    AETop* GetAsTop() override;
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;

    AEValueExpr* GetTopNExpr() const { return m_topNExpr.Get(); }
    bool IsPercent() const { return m_isPercent; }
    // Hands the old row count to the caller and parents the new one; null throws "InvalidArgument"
    // and changes nothing.
    Support::SharedPtr<AEValueExpr> ReplaceTopNExpr(Support::SharedPtr<AEValueExpr> topNExpr);

private:
    Support::SharedPtr<AEValueExpr> m_topNExpr;
    bool m_isPercent;
};

}  // namespace Orvex::SQLEngine
