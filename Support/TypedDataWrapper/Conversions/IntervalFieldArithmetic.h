// IntervalFieldArithmetic: the rules every interval conversion shares: powers of ten, the leading
// precision test, moving fields from one interval kind to another, and fraction rescaling.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"

namespace Orvex::Support {

// 10^min(in_index, 19).
uint64_t GetPowerOfTen(uint32_t in_index);

// Whether in_value has at most in_leadingPrecision decimal digits; zero has one digit, so a precision
// of 0 fits nothing.
bool FitsLeadingPrecision(uint64_t in_value, uint64_t in_leadingPrecision);

// Descriptors may hold any number; fractional-seconds arithmetic is defined for 0 to 9 only.
int16_t ClampFractionalPrecision(int64_t in_precision);

// Fills out_target with the fields of in_targetKind formed from in_source of in_sourceKind (both of
// one group): coarser source fields fold into the target's leading field, a finer source leading
// field is split downward, same-unit fields are copied and trailing fields are not normalized. The
// fraction is copied when both kinds have seconds, unscaled. Returns whether a non-zero part found no
// place in the target. The sum formed in the leading slot may exceed 32 bits.
bool ResplitInterval(const IntervalKindInfo& in_sourceKind, const IntervalFields& in_source,
                     const IntervalKindInfo& in_targetKind, IntervalFields& out_target);

// Rescales io_fraction from precision in_source to in_target (both 0 to 9), truncating; dropped
// non-zero digits give FractionalTrunc with the side of in_isNegative.
AutoPtr<ConversionResult> RescaleFraction(uint64_t& io_fraction, int16_t in_source, int16_t in_target,
                                          bool in_isNegative);

// What a dropped non-zero part of the source (minutes of a value moved into DAY, months into YEAR) is
// to the receiver: an error for an SQL value, which must hold what it was given, and a warning for an
// application buffer, which the ODBC rules let keep the cut value.
enum class IntervalLossRule : uint8_t { Error, Warning };

// The largest value of a leading field in any interval.
constexpr uint64_t MAX_INTERVAL_FIELD = 999999999;

// The whole move of an interval value into another kind of its group: re-split, fraction rescaled
// from in_sourcePrecision to in_targetPrecision (both 0 to 9), leading field tested against
// in_leadingPrecision. Returns at most one result: a failed leading test (IntervalFieldOverflow on the
// value's side) replaces a pending loss. A source fraction of 10^in_sourcePrecision or more is no
// value of its type and gives IntervalFieldOverflow with no side, since rescaled it would reach into
// the seconds. out_isStorable says whether out_target may be stored: false for an invalid source and
// for a leading field beyond MAX_INTERVAL_FIELD, which a 32-bit field would only hold cut.
AutoPtr<ConversionResult> ConvertIntervalFields(const IntervalKindInfo& in_sourceKind,
                                                const IntervalFields& in_source, int16_t in_sourcePrecision,
                                                const IntervalKindInfo& in_targetKind,
                                                uint64_t in_leadingPrecision, int16_t in_targetPrecision,
                                                IntervalLossRule in_lossRule, IntervalFields& out_target,
                                                bool& out_isStorable);

// The results' sides, by sign.
int32_t GetRangeSide(bool in_isNegative);
int32_t GetTruncationSide(bool in_isNegative);

}  // namespace Orvex::Support
