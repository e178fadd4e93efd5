#include "Support/TypedDataWrapper/Conversions/IntervalFieldArithmetic.h"

#include <array>
#include <utility>

#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

namespace {

constexpr std::array<uint64_t, 20> MakePowers() {
    std::array<uint64_t, 20> powers{};
    uint64_t value = 1;
    for (uint64_t& power : powers) {
        power = value;
        value *= 10;
    }
    return powers;
}
constexpr std::array<uint64_t, 20> kIntervalFieldArithmeticPowersOfTen = MakePowers();
static_assert(kIntervalFieldArithmeticPowersOfTen[19] == 10000000000000000000ull);

}  // namespace

uint64_t GetPowerOfTen(uint32_t in_index) {
    return kIntervalFieldArithmeticPowersOfTen[in_index < 19 ? in_index : 19];
}

bool FitsLeadingPrecision(uint64_t in_value, uint64_t in_leadingPrecision) {
    return NumberConverter::GetNumberOfDigitsUInt64(in_value) <= in_leadingPrecision;
}

int16_t ClampFractionalPrecision(int64_t in_precision) {
    if (in_precision < 0) {
        return 0;
    }
    return static_cast<int16_t>(in_precision > 9 ? 9 : in_precision);
}

bool ResplitInterval(const IntervalKindInfo& in_sourceKind, const IntervalFields& in_source,
                     const IntervalKindInfo& in_targetKind, IntervalFields& out_target) {
    out_target = IntervalFields();
    out_target.IsNegative = in_source.IsNegative;
    const IntervalUnit sourceLead = in_sourceKind.Leading;
    const IntervalUnit targetLead = in_targetKind.Leading;
    const IntervalUnit targetLast = in_targetKind.Last;
    bool dropped = false;
    int firstCopied;
    if (targetLead <= sourceLead) {
        // Split the source's leading value over the target's coarser fields.
        uint64_t rest = in_source.Units[sourceLead];
        const uint64_t sourceSize = IntervalKindInfo::GetUnitSize(sourceLead);
        for (int unit = targetLead; unit < sourceLead && unit <= targetLast; ++unit) {
            const uint64_t ratio =
                IntervalKindInfo::GetUnitSize(static_cast<IntervalUnit>(unit)) / sourceSize;
            out_target.Units[unit] = rest / ratio;
            rest %= ratio;
        }
        if (in_targetKind.HasUnit(sourceLead)) {
            out_target.Units[sourceLead] = rest;
        } else {
            dropped = rest != 0;
        }
        firstCopied = sourceLead + 1;
    } else {
        // Fold every source field at least as coarse as the target's leading one into it. Fields are
        // below 2^32 and a day is 86400 seconds, so the sum stays far below 2^64.
        const uint64_t targetSize = IntervalKindInfo::GetUnitSize(targetLead);
        uint64_t total = 0;
        for (int unit = sourceLead; unit <= targetLead && unit <= in_sourceKind.Last; ++unit) {
            total += in_source.Units[unit] *
                     (IntervalKindInfo::GetUnitSize(static_cast<IntervalUnit>(unit)) / targetSize);
        }
        out_target.Units[targetLead] = total;
        firstCopied = targetLead + 1;
    }
    for (int unit = firstCopied; unit <= in_sourceKind.Last; ++unit) {
        if (unit <= targetLast) {
            out_target.Units[unit] = in_source.Units[unit];
        } else if (in_source.Units[unit] != 0) {
            dropped = true;
        }
    }
    if (in_sourceKind.HasSeconds()) {
        if (in_targetKind.HasSeconds()) {
            out_target.Fraction = in_source.Fraction;
        } else if (in_source.Fraction != 0) {
            dropped = true;
        }
    }
    return dropped;
}

AutoPtr<ConversionResult> RescaleFraction(uint64_t& io_fraction, int16_t in_source, int16_t in_target,
                                          bool in_isNegative) {
    if (in_source > in_target) {
        const uint64_t divisor = GetPowerOfTen(static_cast<uint32_t>(in_source - in_target));
        const bool lost = io_fraction % divisor != 0;
        io_fraction /= divisor;
        if (lost) {
            return ConversionResult::CreateFractionalTrunc(GetTruncationSide(in_isNegative));
        }
    } else if (in_source < in_target) {
        io_fraction *= GetPowerOfTen(static_cast<uint32_t>(in_target - in_source));
    }
    return nullptr;
}

AutoPtr<ConversionResult> ConvertIntervalFields(const IntervalKindInfo& in_sourceKind,
                                                const IntervalFields& in_source, int16_t in_sourcePrecision,
                                                const IntervalKindInfo& in_targetKind,
                                                uint64_t in_leadingPrecision, int16_t in_targetPrecision,
                                                IntervalLossRule in_lossRule, IntervalFields& out_target,
                                                bool& out_isStorable) {
    out_isStorable = false;
    const bool negative = in_source.IsNegative;
    const bool bothHaveSeconds = in_sourceKind.HasSeconds() && in_targetKind.HasSeconds();
    if (in_sourceKind.HasSeconds() &&
        in_source.Fraction >= GetPowerOfTen(static_cast<uint32_t>(in_sourcePrecision))) {
        out_target = IntervalFields();
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    AutoPtr<ConversionResult> pending;
    if (ResplitInterval(in_sourceKind, in_source, in_targetKind, out_target)) {
        pending = in_lossRule == IntervalLossRule::Error
                      ? ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN)
                      : ConversionResult::CreateFractionalTrunc(GetTruncationSide(negative));
    }
    if (bothHaveSeconds) {
        AutoPtr<ConversionResult> lost =
            RescaleFraction(out_target.Fraction, in_sourcePrecision, in_targetPrecision, negative);
        if (pending == nullptr) {
            pending = std::move(lost);
        }
    }
    const uint64_t leading = out_target.Units[in_targetKind.Leading];
    out_isStorable = leading <= MAX_INTERVAL_FIELD;
    if (!out_isStorable || !FitsLeadingPrecision(leading, in_leadingPrecision)) {
        return ConversionResult::CreateIntervalFieldOverflow(GetRangeSide(negative));
    }
    return pending;
}

int32_t GetRangeSide(bool in_isNegative) {
    return in_isNegative ? CONV_RANGE_BELOW_MINIMUM : CONV_RANGE_ABOVE_MAXIMUM;
}

int32_t GetTruncationSide(bool in_isNegative) {
    return in_isNegative ? CONV_TRUNCATED_FROM_NEGATIVE : CONV_TRUNCATED_FROM_NON_NEGATIVE;
}

}  // namespace Orvex::Support
