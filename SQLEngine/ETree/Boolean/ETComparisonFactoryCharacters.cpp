// The character members of the comparison family: six operators under each NULL rule.
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/ETCharComparisonFunctorT.h"
#include "SQLEngine/ETree/ETCharComparisonT.h"
#include "SQLEngine/ETree/ETSubqueryComparisonT.h"

namespace Orvex::SQLEngine {

namespace {

template <int N>
Support::AutoPtr<ETComparison> MakeCharComparisonUnderRule(int32_t operatorCode,
                                                           Support::SqlTypeMetadata* type,
                                                           Support::SharedPtr<ETValueExpr>& left,
                                                           Support::SharedPtr<ETValueExpr>& right,
                                                           Support::SharedPtr<ICollator>& collator) {
    switch (static_cast<uint32_t>(operatorCode)) {
    case ET_COMPARE_EQ:
        return Support::AutoPtr<ETComparison>(
            new ETCharComparisonT<ETEQCharFunctorT<N>>(operatorCode, type, left, right, collator));
    case ET_COMPARE_NE:
        return Support::AutoPtr<ETComparison>(
            new ETCharComparisonT<ETNECharFunctorT<N>>(operatorCode, type, left, right, collator));
    case ET_COMPARE_GT:
        return Support::AutoPtr<ETComparison>(
            new ETCharComparisonT<ETGTCharFunctorT<N>>(operatorCode, type, left, right, collator));
    case ET_COMPARE_GE:
        return Support::AutoPtr<ETComparison>(
            new ETCharComparisonT<ETGECharFunctorT<N>>(operatorCode, type, left, right, collator));
    case ET_COMPARE_LT:
        return Support::AutoPtr<ETComparison>(
            new ETCharComparisonT<ETLTCharFunctorT<N>>(operatorCode, type, left, right, collator));
    case ET_COMPARE_LE:
        return Support::AutoPtr<ETComparison>(
            new ETCharComparisonT<ETLECharFunctorT<N>>(operatorCode, type, left, right, collator));
    default:
        ThrowSEInvalidArgument(ETComparisonFactory::kSourceUnit, __LINE__);
    }
}

// Node is ETAnyCharQuantifiedComparisonT or ETAllCharQuantifiedComparisonT.
template <template <class> class Node, int N>
Support::AutoPtr<ETQuantifiedComparison> MakeCharQuantifiedUnderRule(
    int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr>& left,
    Support::AutoPtr<ETRelationalExpr>& subquery, Support::SharedPtr<ICollator>& collator) {
    switch (static_cast<uint32_t>(operatorCode)) {
    case ET_COMPARE_EQ:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETEQCharFunctorT<N>>(type, left, std::move(subquery), collator, true));
    case ET_COMPARE_NE:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETNECharFunctorT<N>>(type, left, std::move(subquery), collator, true));
    case ET_COMPARE_GT:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETGTCharFunctorT<N>>(type, left, std::move(subquery), collator, true));
    case ET_COMPARE_GE:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETGECharFunctorT<N>>(type, left, std::move(subquery), collator, true));
    case ET_COMPARE_LT:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETLTCharFunctorT<N>>(type, left, std::move(subquery), collator, true));
    case ET_COMPARE_LE:
        return Support::AutoPtr<ETQuantifiedComparison>(
            new Node<ETLECharFunctorT<N>>(type, left, std::move(subquery), collator, true));
    default:
        ThrowSEInvalidArgument(ETComparisonFactory::kSourceUnit, __LINE__);
    }
}

}  // namespace

Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyCharComparison(
    int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery, Support::SharedPtr<ICollator> collator, bool nullAsEmpty) {
    if (nullAsEmpty) {
        return MakeCharQuantifiedUnderRule<ETAnyCharQuantifiedComparisonT, 1>(operatorCode, type, left,
                                                                              subquery, collator);
    }
    return MakeCharQuantifiedUnderRule<ETAnyCharQuantifiedComparisonT, 0>(operatorCode, type, left, subquery,
                                                                          collator);
}

Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllCharComparison(
    int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery, Support::SharedPtr<ICollator> collator, bool nullAsEmpty) {
    if (nullAsEmpty) {
        return MakeCharQuantifiedUnderRule<ETAllCharQuantifiedComparisonT, 1>(operatorCode, type, left,
                                                                              subquery, collator);
    }
    return MakeCharQuantifiedUnderRule<ETAllCharQuantifiedComparisonT, 0>(operatorCode, type, left, subquery,
                                                                          collator);
}

Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewCharComparison(
    int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::SharedPtr<ETValueExpr> right, Support::SharedPtr<ICollator> collator, bool nullAsEmpty) {
    if (nullAsEmpty) {
        return MakeCharComparisonUnderRule<1>(operatorCode, type, left, right, collator);
    }
    return MakeCharComparisonUnderRule<0>(operatorCode, type, left, right, collator);
}

}  // namespace Orvex::SQLEngine
