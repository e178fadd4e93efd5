#include "SQLEngine/Indexes/AERangePredicate.h"

#include <vector>

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kRangePredicateUnit = "AERangePredicate.cpp";

std::vector<AEBooleanExpr*> RangePredicateConjuncts(const AERangeBound* lowerBound,
                                                    const AERangeBound* upperBound) {
    if (lowerBound == nullptr && upperBound == nullptr) {
        ThrowSEInvalidArgument(kRangePredicateUnit, __LINE__);
    }
    std::vector<AEBooleanExpr*> conjuncts;
    if (lowerBound != nullptr) {
        conjuncts.push_back(lowerBound->m_comparison);
    }
    if (upperBound != nullptr) {
        conjuncts.push_back(upperBound->m_comparison);
    }
    return conjuncts;
}

Support::AutoPtr<AERangeBound> CopyRangeBound(const AERangeBound* bound) {
    return Support::AutoPtr<AERangeBound>(bound == nullptr ? nullptr : new AERangeBound(*bound));
}

}  // namespace

AERangeBound::AERangeBound(AEComparison* comparison, AEValueExpr* value, bool isInclusive)
    : m_comparison(comparison), m_value(value), m_isInclusive(isInclusive) {
    if (value == nullptr) {
        ThrowSEInvalidArgument(kRangePredicateUnit, __LINE__);
    }
}

AERangePredicate::AERangePredicate(AERelationalExpr* relation, uint16_t column,
                                   const AERangeBound* lowerBound, const AERangeBound* upperBound)
    : AEIndexablePredicate(AE_PREDICATE_RANGE, RangePredicateConjuncts(lowerBound, upperBound), relation,
                           column),
      m_lowerBound(CopyRangeBound(lowerBound)),
      m_upperBound(CopyRangeBound(upperBound)) {}

}  // namespace Orvex::SQLEngine
