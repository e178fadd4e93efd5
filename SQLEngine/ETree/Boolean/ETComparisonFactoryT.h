// ETComparisonFactoryT: the bodies of ETComparisonFactory's per-type makers, for the files that
// instantiate them.
#pragma once

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/ETComparisonT.h"
#include "SQLEngine/ETree/ETSubqueryComparisonT.h"

namespace Orvex::SQLEngine {

template <class T>
Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT(
    int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::SharedPtr<ETValueExpr> right) {
    // The operands keep their sides: GT is never rewritten as a mirrored LT.
    switch (static_cast<uint32_t>(operatorCode)) {
    case ET_COMPARE_EQ:
        return Support::AutoPtr<ETComparison>(
            new ETComparisonT<ETEQFunctorT<T>>(operatorCode, type, left, right));
    case ET_COMPARE_NE:
        return Support::AutoPtr<ETComparison>(
            new ETComparisonT<ETNEFunctorT<T>>(operatorCode, type, left, right));
    case ET_COMPARE_GT:
        return Support::AutoPtr<ETComparison>(
            new ETComparisonT<ETGTFunctorT<T>>(operatorCode, type, left, right));
    case ET_COMPARE_GE:
        return Support::AutoPtr<ETComparison>(
            new ETComparisonT<ETGEFunctorT<T>>(operatorCode, type, left, right));
    case ET_COMPARE_LT:
        return Support::AutoPtr<ETComparison>(
            new ETComparisonT<ETLTFunctorT<T>>(operatorCode, type, left, right));
    case ET_COMPARE_LE:
        return Support::AutoPtr<ETComparison>(
            new ETComparisonT<ETLEFunctorT<T>>(operatorCode, type, left, right));
    default:
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
}

// Node is ETAnyQuantifiedComparisonT or ETAllQuantifiedComparisonT; the subquery goes to the node or,
// on a refused code, is deleted here.
template <template <class> class Node, class T>
Support::AutoPtr<ETQuantifiedComparison> ETMakeQuantifiedNodeT(int32_t operatorCode,
                                                               Support::SqlTypeMetadata* type,
                                                               Support::SharedPtr<ETValueExpr>& left,
                                                               Support::AutoPtr<ETRelationalExpr>& subquery) {
    switch (static_cast<uint32_t>(operatorCode)) {
    case ET_COMPARE_EQ:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETEQFunctorT<T>>(type, left, std::move(subquery)));
    case ET_COMPARE_NE:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETNEFunctorT<T>>(type, left, std::move(subquery)));
    case ET_COMPARE_GT:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETGTFunctorT<T>>(type, left, std::move(subquery)));
    case ET_COMPARE_GE:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETGEFunctorT<T>>(type, left, std::move(subquery)));
    case ET_COMPARE_LT:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETLTFunctorT<T>>(type, left, std::move(subquery)));
    case ET_COMPARE_LE:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETLEFunctorT<T>>(type, left, std::move(subquery)));
    default:
        ThrowSEInvalidArgument(ETComparisonFactory::kSourceUnit, __LINE__);
    }
}

template <class T>
Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT(
    int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery) {
    return ETMakeQuantifiedNodeT<ETAnyQuantifiedComparisonT, T>(operatorCode, type, left, subquery);
}

template <class T>
Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT(
    int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery) {
    return ETMakeQuantifiedNodeT<ETAllQuantifiedComparisonT, T>(operatorCode, type, left, subquery);
}

template <class T>
Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT(
    Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery) {
    return Support::AutoPtr<ETInSQPredicate>(
        new ETInSQPredicateT<ETEQFunctorT<T>>(type, std::move(left), std::move(subquery)));
}

}  // namespace Orvex::SQLEngine
