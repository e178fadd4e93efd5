#include "Support/TypedDataWrapper/Conversions/IntervalToIntervalCvt.h"

#include <cstring>

#include "Support/TypedDataWrapper/Conversions/IntervalFieldArithmetic.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataErrors.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

namespace {

constexpr char kIntervalToIntervalCvtOperation[] = "IntervalToIntervalCvt::Convert";

// Both directions end here; they differ only in how they read the source.
AutoPtr<ConversionResult> StoreInCell(const IntervalKindInfo& in_sourceKind, const IntervalFields& in_source,
                                      int16_t in_sourcePrecision, SqlData& io_target) {
    const SqlTypeMetadata& metadata = *io_target.GetMetadata();
    const IntervalKindInfo& targetKind =
        IntervalKindInfo::Get(metadata.GetTDWType(), kIntervalToIntervalCvtOperation);
    if (targetKind.IsYearMonth() != in_sourceKind.IsYearMonth()) {
        ThrowInvalidOperation(kIntervalToIntervalCvtOperation, __FILE__, __LINE__);
    }
    if (io_target.GetLength() < targetKind.SqlValueLength) {
        return CreateNoRoom();
    }
    // Nothing of the cell's previous value may survive in a field the new kind leaves unwritten.
    std::memset(io_target.GetBuffer(), 0, targetKind.SqlValueLength);
    io_target.SetFullLength(targetKind.SqlValueLength);
    IntervalFields target;
    bool isStorable = false;
    AutoPtr<ConversionResult> result = ConvertIntervalFields(
        in_sourceKind, in_source, in_sourcePrecision, targetKind, metadata.GetLength(),
        ClampFractionalPrecision(metadata.GetPrecision()), IntervalLossRule::Error, target, isStorable);
    if (isStorable) {
        target.StoreSqlValue(targetKind, io_target.GetBuffer());
    }
    return result;
}

}  // namespace

AutoPtr<ConversionResult> IntervalToIntervalCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    const SqlCTypeMetadata& metadata = in_source.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::GetOfApplication(
        metadata.GetTDWType(), io_target.GetMetadata()->GetTDWType(), kIntervalToIntervalCvtOperation);
    const uint8_t* buffer = in_source.GetBuffer();
    if (buffer == nullptr) {
        return CreateNoRoom();
    }
    IntervalFields source;
    source.LoadCStruct(kind, buffer);
    return StoreInCell(kind, source, ClampFractionalPrecision(metadata.GetPrecision()), io_target);
}

AutoPtr<ConversionResult> IntervalToIntervalCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    const SqlTypeMetadata& metadata = *in_source.GetMetadata();
    const IntervalKindInfo& kind =
        IntervalKindInfo::Get(metadata.GetTDWType(), kIntervalToIntervalCvtOperation);
    if (in_source.GetLength() < kind.SqlValueLength) {
        return CreateNoRoom();
    }
    IntervalFields source;
    source.LoadSqlValue(kind, in_source.GetBuffer());
    return StoreInCell(kind, source, ClampFractionalPrecision(metadata.GetPrecision()), io_target);
}

}  // namespace Orvex::Support
