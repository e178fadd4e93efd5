// AESetOperation: the base of UNION and EXCEPT, with the ALL flag.
#pragma once

#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

namespace Orvex::SQLEngine {

class AESetOperation : public AEBinaryRelationalExpr {
public:
    bool IsAllOptPresent() const { return m_isAll; }
    void SetAllOptPresent(bool isAll) { m_isAll = isAll; }
    // To both operands with the same index, left first.
    void SetDataNeeded(uint16_t column, bool isNeeded) override;

protected:
    AESetOperation(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right,
                   bool isAll);
    AESetOperation(const AESetOperation& other);
    AESetOperation(const AESetOperation& other, Support::AutoPtr<AERelationalExpr> clonedLeft);

private:
    bool m_isAll;
};

}  // namespace Orvex::SQLEngine
