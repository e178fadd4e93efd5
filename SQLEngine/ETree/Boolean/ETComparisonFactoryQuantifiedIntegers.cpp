// The integer members of the quantified and IN families.
#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETComparisonFactoryT.h"

namespace Orvex::SQLEngine {

template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<uint8_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<uint8_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<uint8_t>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<int8_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<int8_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<int8_t>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<uint16_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<uint16_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<uint16_t>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<int16_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<int16_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<int16_t>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<uint32_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<uint32_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<uint32_t>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<int32_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<int32_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<int32_t>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<uint64_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<uint64_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<uint64_t>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<int64_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<int64_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<int64_t>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);

}  // namespace Orvex::SQLEngine
