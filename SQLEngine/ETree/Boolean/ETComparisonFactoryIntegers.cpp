// The integer members of the typed comparison family.
#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETComparisonFactoryT.h"

namespace Orvex::SQLEngine {

template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<uint8_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<int8_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<uint16_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<int16_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<uint32_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<int32_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<uint64_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);
template Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparisonT<int64_t>(
    int32_t, Support::SqlTypeMetadata*, Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>);

}  // namespace Orvex::SQLEngine
