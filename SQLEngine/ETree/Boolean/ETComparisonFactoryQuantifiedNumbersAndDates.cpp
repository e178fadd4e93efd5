// The floating, exact numeric, date, time and GUID members of the quantified and IN families.
#include "SQLEngine/ETree/Boolean/ETComparisonFactoryT.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::SQLEngine {

template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<double>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<double>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<double>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAnyComparisonT<float>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewAllComparisonT<float>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<float>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWExactNumericType>(int32_t, Support::SqlTypeMetadata*,
                                                                         Support::SharedPtr<ETValueExpr>,
                                                                         Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWExactNumericType>(int32_t, Support::SqlTypeMetadata*,
                                                                         Support::SharedPtr<ETValueExpr>,
                                                                         Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWExactNumericType>(Support::SqlTypeMetadata*,
                                                                       Support::SharedPtr<ETValueExpr>,
                                                                       Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWDate>(int32_t, Support::SqlTypeMetadata*,
                                                             Support::SharedPtr<ETValueExpr>,
                                                             Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWDate>(int32_t, Support::SqlTypeMetadata*,
                                                             Support::SharedPtr<ETValueExpr>,
                                                             Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<Support::TDWDate>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWTime>(int32_t, Support::SqlTypeMetadata*,
                                                             Support::SharedPtr<ETValueExpr>,
                                                             Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWTime>(int32_t, Support::SqlTypeMetadata*,
                                                             Support::SharedPtr<ETValueExpr>,
                                                             Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<Support::TDWTime>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWTimestamp>(int32_t, Support::SqlTypeMetadata*,
                                                                  Support::SharedPtr<ETValueExpr>,
                                                                  Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWTimestamp>(int32_t, Support::SqlTypeMetadata*,
                                                                  Support::SharedPtr<ETValueExpr>,
                                                                  Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<Support::TDWTimestamp>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWGuid>(int32_t, Support::SqlTypeMetadata*,
                                                             Support::SharedPtr<ETValueExpr>,
                                                             Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWGuid>(int32_t, Support::SqlTypeMetadata*,
                                                             Support::SharedPtr<ETValueExpr>,
                                                             Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicateT<Support::TDWGuid>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);

}  // namespace Orvex::SQLEngine
