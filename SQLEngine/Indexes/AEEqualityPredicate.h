// AEEqualityPredicate: column = value, where the value does not depend on the column's relation.
#pragma once

#include "SQLEngine/Indexes/AEIndexablePredicate.h"

namespace Orvex::SQLEngine {

class AEComparison;
class AEValueExpr;

class AEEqualityPredicate : public AEIndexablePredicate {
public:
    // Besides the base's checks, a null value throws "InvalidArgument".
    AEEqualityPredicate(AEComparison* comparison, AERelationalExpr* relation, uint16_t column,
                        AEValueExpr* value);

    AEEqualityPredicate* GetAsEqualityPredicate() override { return this; }

    // The comparison's side that is not the column.
    AEValueExpr* GetValue() const { return m_value; }

private:
    AEValueExpr* m_value;
};

}  // namespace Orvex::SQLEngine
