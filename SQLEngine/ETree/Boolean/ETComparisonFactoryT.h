// ETComparisonFactoryT: the bodies of ETComparisonFactory's per-type makers, for the files that
// instantiate them.
#pragma once

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/ETComparisonT.h"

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

}  // namespace Orvex::SQLEngine
