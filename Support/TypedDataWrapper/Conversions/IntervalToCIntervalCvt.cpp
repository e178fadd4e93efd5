#include "Support/TypedDataWrapper/Conversions/IntervalToCIntervalCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFieldArithmetic.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/PrepareCIntervalStruct.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataErrors.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

namespace {

constexpr char kIntervalToCIntervalCvtOperation[] = "IntervalToCIntervalCvt::Convert";

}  // namespace

AutoPtr<ConversionResult> IntervalToCIntervalCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    const SqlTypeMetadata& sourceMetadata = *in_source.GetMetadata();
    const IntervalKindInfo& sourceKind =
        IntervalKindInfo::Get(sourceMetadata.GetTDWType(), kIntervalToCIntervalCvtOperation);
    const SqlCTypeMetadata& targetMetadata = io_target.GetMetadata();
    const IntervalKindInfo& targetKind =
        IntervalKindInfo::Get(targetMetadata.GetTDWType(), kIntervalToCIntervalCvtOperation);
    if (targetKind.IsYearMonth() != sourceKind.IsYearMonth()) {
        ThrowInvalidOperation(kIntervalToCIntervalCvtOperation, __FILE__, __LINE__);
    }
    if (in_source.GetLength() < sourceKind.SqlValueLength) {
        return CreateNoRoom();
    }
    IntervalFields source;
    source.LoadSqlValue(sourceKind, in_source.GetBuffer());
    AutoPtr<ConversionResult> result;
    uint8_t* structure = PrepareCIntervalStruct(io_target, targetKind, source.IsNegative, result);
    if (structure == nullptr) {
        return result;
    }
    IntervalFields target;
    bool isStorable = false;
    result = ConvertIntervalFields(
        sourceKind, source, ClampFractionalPrecision(sourceMetadata.GetPrecision()), targetKind,
        targetMetadata.GetLength(), targetKind.HasSeconds() ? targetMetadata.GetPrecision() : 0,
        IntervalLossRule::Warning, target, isStorable);
    if (isStorable) {
        target.StoreCStruct(targetKind, structure);
    }
    return result;
}

}  // namespace Orvex::Support
