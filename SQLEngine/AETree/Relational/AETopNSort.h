// AETopNSort: TOP together with ORDER BY: a sort that also carries the row count (child 1).
#pragma once

#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AETopNSort : public AESort {
public:
    // A null row count throws "InvalidArgument"; the keys are checked as for AESort.
    AETopNSort(Support::AutoPtr<AERelationalExpr> operand, Support::SharedPtr<AEValueExpr> topNExpr,
               bool isPercent, Support::AutoPtr<std::vector<AESortSpec>> sortSpecs,
               uint16_t visibleColumnCount);
    AETopNSort(const AETopNSort& other);
    ~AETopNSort() override;

    void Accept(AENodeVisitor& visitor) override;
    AETopNSort* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    const AETopNSort* GetAsTopNSort() const override;
    AETopNSort* GetAsTopNSort() override;

    AEValueExpr* GetTopNExpr() const { return m_topNExpr.Get(); }
    bool IsPercent() const { return m_isPercent; }

private:
    AENode* ChildAt(uint64_t index) const;

    Support::SharedPtr<AEValueExpr> m_topNExpr;
    bool m_isPercent;
};

}  // namespace Orvex::SQLEngine
