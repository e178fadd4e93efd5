// The interval members of the typed comparison family.
#include <cstdint>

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

template Support::AutoPtr<ETComparison>
ETComparisonFactory::MakeNewComparisonT<Support::TDWSingleFieldInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                         Support::SharedPtr<ETValueExpr>,
                                                                         Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<Support::TDWDayHourInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison>
ETComparisonFactory::MakeNewComparisonT<Support::TDWDayMinuteInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                       Support::SharedPtr<ETValueExpr>,
                                                                       Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison>
ETComparisonFactory::MakeNewComparisonT<Support::TDWDaySecondInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                       Support::SharedPtr<ETValueExpr>,
                                                                       Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison>
ETComparisonFactory::MakeNewComparisonT<Support::TDWHourMinuteInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                        Support::SharedPtr<ETValueExpr>,
                                                                        Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison>
ETComparisonFactory::MakeNewComparisonT<Support::TDWHourSecondInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                        Support::SharedPtr<ETValueExpr>,
                                                                        Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison>
ETComparisonFactory::MakeNewComparisonT<Support::TDWMinuteSecondInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                          Support::SharedPtr<ETValueExpr>,
                                                                          Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<Support::TDWSecondInterval>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison>
ETComparisonFactory::MakeNewComparisonT<Support::TDWYearMonthInterval>(int32_t, Support::SqlTypeMetadata*,
                                                                       Support::SharedPtr<ETValueExpr>,
                                                                       Support::SharedPtr<ETValueExpr>);

}  // namespace Orvex::SQLEngine
