// AESort: ORDER BY: the operand's rows ordered by sort keys; ORDER BY expressions that are not in the
// select list are carried as extra operand columns and hidden after ordering.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/AETree/Relational/AESortSpec.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

namespace Orvex::SQLEngine {

class AESort : public AEUnaryRelationalExpr {
public:
    // A key past the operand's columns throws "OrderByPositionNumberOutOfRange"; a null key vector
    // "InvalidArgument". A visible count of 0 shows every operand column.
    AESort(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<std::vector<AESortSpec>> sortSpecs,
           uint16_t visibleColumnCount);
    AESort(const AESort& other);

    void Accept(AENodeVisitor& visitor) override;
    AESort* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AESort* GetAsSort() const override;
    AESort* GetAsSort() override;
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;

    const std::vector<AESortSpec>& GetSortSpecs() const { return *m_sortSpecs; }
    uint16_t GetVisibleColumnCount() const { return m_visibleColumnCount; }

private:
    Support::AutoPtr<std::vector<AESortSpec>> m_sortSpecs;
    uint16_t m_visibleColumnCount;
};

}  // namespace Orvex::SQLEngine
