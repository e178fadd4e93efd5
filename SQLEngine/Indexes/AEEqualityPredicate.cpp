#include "SQLEngine/Indexes/AEEqualityPredicate.h"

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

AEEqualityPredicate::AEEqualityPredicate(AEComparison* comparison, AERelationalExpr* relation,
                                         uint16_t column, AEValueExpr* value)
    : AEIndexablePredicate(AE_PREDICATE_EQUALITY, comparison, relation, column), m_value(value) {
    if (value == nullptr) {
        ThrowSEInvalidArgument("AEEqualityPredicate.cpp", __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
