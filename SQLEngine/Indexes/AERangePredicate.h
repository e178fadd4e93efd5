// AERangePredicate: column above a lower bound, below an upper bound, or both.
#pragma once

#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEComparison;
class AEValueExpr;

// One side of a range, read with the column on the left: column > value (or >=) for a lower bound,
// column < value (or <=) for an upper one.
struct AERangeBound {
    // A null value throws "InvalidArgument".
    AERangeBound(AEComparison* comparison, AEValueExpr* value, bool isInclusive);

    AEComparison* m_comparison;
    AEValueExpr* m_value;
    bool m_isInclusive;
};

class AERangePredicate : public AEIndexablePredicate {
public:
    // Copies each given bound; its conjuncts are the lower bound's comparison, then the upper one's.
    // Neither bound throws "InvalidArgument".
    AERangePredicate(AERelationalExpr* relation, uint16_t column, const AERangeBound* lowerBound,
                     const AERangeBound* upperBound);

    AERangePredicate* GetAsRangePredicate() override { return this; }

    // Null on an open side.
    const AERangeBound* GetLowerBound() const { return m_lowerBound.get(); }
    const AERangeBound* GetUpperBound() const { return m_upperBound.get(); }

private:
    Support::AutoPtr<AERangeBound> m_lowerBound;
    Support::AutoPtr<AERangeBound> m_upperBound;
};

}  // namespace Orvex::SQLEngine
