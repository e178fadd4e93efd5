// The interval members of the quantified and IN families.
#include "SQLEngine/ETree/Boolean/ETComparisonFactoryT.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::SQLEngine {

template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWSingleFieldInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWSingleFieldInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWSingleFieldInterval>(Support::SqlTypeMetadata*,
                                                                          Support::SharedPtr<ETValueExpr>,
                                                                          Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWDayHourInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                        Support::SharedPtr<ETValueExpr>,
                                                                        Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWDayHourInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                        Support::SharedPtr<ETValueExpr>,
                                                                        Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWDayHourInterval>(Support::SqlTypeMetadata*,
                                                                      Support::SharedPtr<ETValueExpr>,
                                                                      Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWDayMinuteInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                          Support::SharedPtr<ETValueExpr>,
                                                                          Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWDayMinuteInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                          Support::SharedPtr<ETValueExpr>,
                                                                          Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWDayMinuteInterval>(Support::SqlTypeMetadata*,
                                                                        Support::SharedPtr<ETValueExpr>,
                                                                        Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWDaySecondInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                          Support::SharedPtr<ETValueExpr>,
                                                                          Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWDaySecondInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                          Support::SharedPtr<ETValueExpr>,
                                                                          Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWDaySecondInterval>(Support::SqlTypeMetadata*,
                                                                        Support::SharedPtr<ETValueExpr>,
                                                                        Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWHourMinuteInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWHourMinuteInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWHourMinuteInterval>(Support::SqlTypeMetadata*,
                                                                         Support::SharedPtr<ETValueExpr>,
                                                                         Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWHourSecondInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWHourSecondInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWHourSecondInterval>(Support::SqlTypeMetadata*,
                                                                         Support::SharedPtr<ETValueExpr>,
                                                                         Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWMinuteSecondInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWMinuteSecondInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWMinuteSecondInterval>(
    Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWSecondInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                       Support::SharedPtr<ETValueExpr>,
                                                                       Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWSecondInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                       Support::SharedPtr<ETValueExpr>,
                                                                       Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWSecondInterval>(Support::SqlTypeMetadata*,
                                                                     Support::SharedPtr<ETValueExpr>,
                                                                     Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAnyComparisonT<Support::TDWYearMonthInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                          Support::SharedPtr<ETValueExpr>,
                                                                          Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETQuantifiedComparison>
ETComparisonFactory::MakeNewAllComparisonT<Support::TDWYearMonthInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                          Support::SharedPtr<ETValueExpr>,
                                                                          Support::AutoPtr<ETRelationalExpr>);
template Support::AutoPtr<ETInSQPredicate>
ETComparisonFactory::MakeNewInPredicateT<Support::TDWYearMonthInterval>(Support::SqlTypeMetadata*,
                                                                        Support::SharedPtr<ETValueExpr>,
                                                                        Support::AutoPtr<ETRelationalExpr>);

}  // namespace Orvex::SQLEngine
