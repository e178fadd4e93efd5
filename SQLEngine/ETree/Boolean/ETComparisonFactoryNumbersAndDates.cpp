// The floating, exact, date and time and GUID members of the typed comparison family.
#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETComparisonFactoryT.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::SQLEngine {

template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<double>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<float>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<Support::TDWExactNumericType>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<Support::TDWDate>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<Support::TDWTime>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<Support::TDWTimestamp>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<Support::TDWGuid>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);

}  // namespace Orvex::SQLEngine
