#include "Support/TypedDataWrapper/Conversions/IntervalToIntervalCvt.h"

#include <sql.h>

#include "Support/TypedDataWrapper/Conversions/IntervalFieldArithmetic.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataErrors.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

namespace {

constexpr char kOperation[] = "IntervalToIntervalCvt::Convert";

// Re-splits in_source into the target cell's kind, rescales the fraction from in_sourcePrecision and
// checks the leading precision. Both directions share it; they differ only in how they read.
AutoPtr<ConversionResult> Resplit(const IntervalKindInfo& in_sourceKind, const IntervalFields& in_source,
                                  int16_t in_sourcePrecision, SqlData& io_target) {
    const SqlTypeMetadata& metadata = *io_target.GetMetadata();
    const IntervalKindInfo& targetKind = IntervalKindInfo::Get(metadata.GetTDWType(), kOperation);
    if (targetKind.IsYearMonth() != in_sourceKind.IsYearMonth()) {
        ThrowInvalidOperation(kOperation, __FILE__, __LINE__);
    }
    const bool negative = in_source.IsNegative;
    IntervalFields target;
    AutoPtr<ConversionResult> pending;
    if (ResplitInterval(in_sourceKind, in_source, targetKind, target)) {
        pending = ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    if (in_sourceKind.HasSeconds() && targetKind.HasSeconds()) {
        // A fraction at or past 10^p is no fraction of its own precision; scaled up it would reach
        // into the seconds, so no stored value would be right.
        if (in_source.Fraction >= GetPowerOfTen(static_cast<uint32_t>(in_sourcePrecision))) {
            return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
        }
        const int16_t targetPrecision = ClampFractionalPrecision(metadata.GetPrecision());
        AutoPtr<ConversionResult> lost =
            RescaleFraction(target.Fraction, in_sourcePrecision, targetPrecision, negative);
        if (pending == nullptr) {
            pending = std::move(lost);
        }
    }
    const uint64_t leading = target.Units[targetKind.Leading];
    // Ten digits or more fail every precision a cell can have, so nothing is ever stored cut to 32 bits.
    if (!FitsLeadingPrecision(leading, metadata.GetLength()) || leading > 999999999u) {
        return ConversionResult::CreateIntervalFieldOverflow(GetRangeSide(negative));
    }
    target.StoreSqlValue(targetKind, io_target.GetBuffer());
    return pending;
}

}  // namespace

AutoPtr<ConversionResult> IntervalToIntervalCvt::Convert(SqlCData& in_source, SqlData& io_target) {
    if (in_source.IsNull()) {
        io_target.SetNull(true);
        return nullptr;
    }
    io_target.SetNull(false);
    const SqlCTypeMetadata& metadata = in_source.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::Get(metadata.GetTDWType(), kOperation);
    const uint8_t* buffer = in_source.GetBuffer();
    if (buffer == nullptr) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    IntervalFields source;
    source.LoadCStruct(kind, buffer);
    return Resplit(kind, source, ClampFractionalPrecision(metadata.GetPrecision()), io_target);
}

AutoPtr<ConversionResult> IntervalToIntervalCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (in_source.IsNull()) {
        io_target.SetNull(true);
        return nullptr;
    }
    io_target.SetNull(false);
    const SqlTypeMetadata& metadata = *in_source.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::Get(metadata.GetTDWType(), kOperation);
    IntervalFields source;
    source.LoadSqlValue(kind, in_source.GetBuffer());
    return Resplit(kind, source, ClampFractionalPrecision(metadata.GetPrecision()), io_target);
}

}  // namespace Orvex::Support
