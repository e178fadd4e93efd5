// The character members of the comparison family: six operators under each NULL rule.
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/ETCharComparisonFunctorT.h"
#include "SQLEngine/ETree/ETCharComparisonT.h"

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

}  // namespace

Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewCharComparison(
    int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::SharedPtr<ETValueExpr> right, Support::SharedPtr<ICollator> collator, bool nullAsEmpty) {
    if (nullAsEmpty) {
        return MakeCharComparisonUnderRule<1>(operatorCode, type, left, right, collator);
    }
    return MakeCharComparisonUnderRule<0>(operatorCode, type, left, right, collator);
}

}  // namespace Orvex::SQLEngine
