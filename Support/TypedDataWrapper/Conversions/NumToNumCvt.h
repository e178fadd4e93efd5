// NumToNumCvt: converters between numbers (integers, approximate and exact numbers, BIT), one class
// template over the rule that maps one source value onto one target value.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

// A rule is a struct with
//     using Source = ...; using Target = ...;
//     static constexpr bool SETS_SQL_LENGTH;  // a SQL target's converted length becomes sizeof(Target)
//     static bool Apply(const Source&, Target&, const SqlTypeMetadata* target, AutoPtr<ConversionResult>&);
// Apply returns whether the target value is to be stored; target is null for application buffers.

// Comparisons of mixed signedness written out, so that -1 never compares above an unsigned maximum.
template <class T, class S>
constexpr bool IsBelowMinimumOf(S in_value) {
    if constexpr (!std::is_signed_v<S>) {
        return false;
    } else if constexpr (std::is_signed_v<T>) {
        return static_cast<int64_t>(in_value) < static_cast<int64_t>(std::numeric_limits<T>::min());
    } else {
        return in_value < 0;
    }
}

template <class T, class S>
constexpr bool IsAboveMaximumOf(S in_value) {
    if constexpr (std::is_signed_v<S>) {
        if (in_value < 0) {
            return false;
        }
    }
    return static_cast<uint64_t>(in_value) > static_cast<uint64_t>(std::numeric_limits<T>::max());
}

// True when in_value lies in T's range; otherwise out_result is the range error of its side.
template <class T, class S>
bool FitsIntegerRange(S in_value, AutoPtr<ConversionResult>& out_result) {
    if (IsBelowMinimumOf<T>(in_value)) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
        return false;
    }
    if (IsAboveMaximumOf<T>(in_value)) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
        return false;
    }
    return true;
}

// An integer into an integer type: out of range on either side stores nothing.
template <class S, class T>
struct IntToIntRule {
    using Source = S;
    using Target = T;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const S& in_value, T& out_value, const SqlTypeMetadata*,
                      AutoPtr<ConversionResult>& out_result) {
        if (!FitsIntegerRange<T>(in_value, out_result)) {
            return false;
        }
        out_value = static_cast<T>(in_value);
        return true;
    }
};

// A value into a value of the same kind (a BIT byte, an integer, a float or double, a date structure):
// the bytes are copied, with nothing to check.
template <class T>
struct CopyRule {
    using Source = T;
    using Target = T;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const T& in_value, T& out_value, const SqlTypeMetadata*, AutoPtr<ConversionResult>&) {
        out_value = in_value;
        return true;
    }
};

// Integers into float or double, and float into double: every source value has a nearest target
// value, so nothing is refused; integers beyond the target's precision round to the nearest.
template <class S, class T>
struct WidenToApproxRule {
    static_assert(std::is_floating_point_v<T>, "an approximate target");
    static_assert(std::is_integral_v<S> || sizeof(T) > sizeof(S),
                  "double into single narrows: see DoubleToSingleRule");
    using Source = S;
    using Target = T;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const S& in_value, T& out_value, const SqlTypeMetadata*, AutoPtr<ConversionResult>&) {
        out_value = static_cast<T>(in_value);
        return true;
    }
};

// A float or double into an integer type, truncated toward zero. The range tests come before any
// cast, because casting a value outside the target's range (NaN and the infinities included) is
// undefined; a NaN has no side.
template <class S, class T>
struct ApproxToIntRule {
    using Source = S;
    using Target = T;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const S& in_value, T& out_value, const SqlTypeMetadata*,
                      AutoPtr<ConversionResult>& out_result) {
        const double value = in_value;
        if (std::isnan(value)) {
            out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
            return false;
        }
        // Up to 53 bits the maximum is exact in a double; above, it rounds up to 2^digits, which is
        // itself out of range.
        constexpr int DIGITS = std::numeric_limits<T>::digits;
        const bool above = DIGITS <= 53 ? value > static_cast<double>(std::numeric_limits<T>::max())
                                        : value >= std::ldexp(1.0, DIGITS);
        if (above) {
            out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
            return false;
        }
        if (value < static_cast<double>(std::numeric_limits<T>::min())) {
            out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
            return false;
        }
        if (value != std::floor(value)) {
            out_result = ConversionResult::CreateFractionalTrunc(TruncationSide(value < 0));
        }
        out_value = static_cast<T>(value);
        return true;
    }
};

// Double into single precision: the rounded value is stored even when a finite double lies beyond the
// single range (as an infinity of its sign), and the range error still reported; a NaN stays a NaN and
// an infinity the same infinity.
struct DoubleToSingleRule {
    using Source = double;
    using Target = float;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const double& in_value, float& out_value, const SqlTypeMetadata*,
                      AutoPtr<ConversionResult>& out_result);
};

// Integers into BIT: only 0 and 1 are values of BIT.
template <class S>
struct IntToBitRule {
    using Source = S;
    using Target = uint8_t;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const S& in_value, uint8_t& out_value, const SqlTypeMetadata*,
                      AutoPtr<ConversionResult>& out_result) {
        if (!FitsIntegerRange<bool>(in_value, out_result)) {
            return false;
        }
        out_value = static_cast<uint8_t>(in_value);
        return true;
    }
};

// Approximate numbers into BIT, compared in double precision; a NaN has no side.
template <class S>
struct ApproxToBitRule {
    using Source = S;
    using Target = uint8_t;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const S& in_value, uint8_t& out_value, const SqlTypeMetadata*,
                      AutoPtr<ConversionResult>& out_result) {
        return ApplyDouble(in_value, out_value, out_result);
    }

    static bool ApplyDouble(double in_value, uint8_t& out_value, AutoPtr<ConversionResult>& out_result);
};

extern template struct ApproxToBitRule<float>;
extern template struct ApproxToBitRule<double>;

// Exact numbers into BIT. The 0 < v < 1 case reports truncation side 0 although the stored 0 lies
// below the source, so a reader placing a cut BIT takes it as below its source.
struct ExactToBitRule {
    using Source = TDWExactNumericType;
    using Target = uint8_t;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const TDWExactNumericType& in_value, uint8_t& out_value, const SqlTypeMetadata*,
                      AutoPtr<ConversionResult>& out_result);
};

// NumericValOutOfRange, on the value's side, when the whole part of the value has more digits than the
// target type leaves for it (precision minus scale); null without a target or a precision.
AutoPtr<ConversionResult> CheckExactWholeDigits(const TDWExactNumericType& in_value,
                                                const SqlTypeMetadata* in_target);

// Integers into NUMERIC and DECIMAL, exactly, at exponent 0. A value with more whole digits than the
// target type leaves room for (precision minus scale) is out of range.
template <class S>
struct IntToExactRule {
    using Source = S;
    using Target = TDWExactNumericType;
    static constexpr bool SETS_SQL_LENGTH = false;

    static bool Apply(const S& in_value, TDWExactNumericType& out_value, const SqlTypeMetadata* in_target,
                      AutoPtr<ConversionResult>& out_result) {
        out_value = TDWExactNumericType(in_value);
        out_result = CheckExactWholeDigits(out_value, in_target);
        return true;
    }
};

// Approximate numbers into NUMERIC and DECIMAL: the significant digits the source type carries, cut
// (never rounded) to the target's scale, then tested against its precision. NaN and the infinities
// are out of range; they never reach the exact value.
template <class S>
struct ApproxToExactRule {
    using Source = S;
    using Target = TDWExactNumericType;
    static constexpr bool SETS_SQL_LENGTH = false;

    static bool Apply(const S& in_value, TDWExactNumericType& out_value, const SqlTypeMetadata* in_target,
                      AutoPtr<ConversionResult>& out_result);
};

extern template struct ApproxToExactRule<float>;
extern template struct ApproxToExactRule<double>;

// An exact value into an integer or approximate type. Integers are judged on the value with its
// fraction dropped toward zero, in every width alike: -0.5 is 0 in any unsigned type, as 127.5 is 127
// in TINYINT. (The narrow unsigned extractions would refuse every negative value before dropping its
// fraction, so those types take the 64-bit one and test their own maximum.) The extracted value is
// stored even when it is out of range, where it means nothing. A dropped non-zero fraction is reported
// (FractionalTrunc) on every road: a value is never changed silently.
template <class T>
struct ExactToNumberRule {
    using Source = TDWExactNumericType;
    using Target = T;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const TDWExactNumericType& in_value, T& out_value, const SqlTypeMetadata*,
                      AutoPtr<ConversionResult>& out_result) {
        bool outOfRange = false;
        if constexpr (std::is_same_v<T, int8_t>) {
            out_value = in_value.GetInt8(outOfRange);
        } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
            const uint64_t whole = in_value.GetUInt64(outOfRange);
            outOfRange = outOfRange || whole > std::numeric_limits<T>::max();
            out_value = static_cast<T>(whole);
        } else if constexpr (std::is_same_v<T, int16_t>) {
            out_value = in_value.GetInt16(outOfRange);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            out_value = in_value.GetInt32(outOfRange);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            out_value = in_value.GetInt64(outOfRange);
        } else if constexpr (std::is_same_v<T, float>) {
            out_value = in_value.GetSingle(outOfRange);
        } else {
            static_assert(std::is_same_v<T, double>, "an integer or approximate target");
            out_value = in_value.GetDouble(outOfRange);
        }
        if (outOfRange) {
            out_result = ConversionResult::CreateNumericValOutOfRange(RangeSide(in_value.GetSign() == 1));
        } else if constexpr (std::is_integral_v<T>) {
            if (in_value.HasFraction()) {
                out_result = ConversionResult::CreateFractionalTrunc(TruncationSide(in_value.GetSign() == 1));
            }
        }
        return true;
    }
};

// True when the value's record can be read by the arithmetic at all: a cell filled from an image may
// hold any bytes.
bool IsSoundExactValue(const TDWExactNumericType& in_value);

// The three directions of one rule: numbers in value cells and in application buffers.
template <class Rule>
class NumToNumCvt final : public FramedSqlToCConverter<NumToNumCvt<Rule>>,
                          public FramedSqlToSqlConverter<NumToNumCvt<Rule>>,
                          public FramedCToSqlConverter<NumToNumCvt<Rule>> {
public:
    using Source = typename Rule::Source;
    using Target = typename Rule::Target;

    // A copy between values of one type, or an integer into its own type, stores the cell's bytes as
    // they are; exact values are read with a soundness check, so they never qualify.
    uint32_t GetPlainCopySize() const override {
        constexpr bool PLAIN =
            !std::is_same_v<Source, TDWExactNumericType> &&
            (std::is_same_v<Rule, CopyRule<Source>> || std::is_same_v<Rule, IntToIntRule<Source, Source>>);
        return PLAIN ? static_cast<uint32_t>(sizeof(Target)) : 0;
    }

    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target) {
        io_target.SetConvertedLength(static_cast<int64_t>(sizeof(Target)));
        Source value{};
        if (ConversionFrame::GetRoom(io_target) < static_cast<int64_t>(sizeof(Target)) ||
            !ReadSqlSource(in_source, value)) {
            return CreateNoRoom();
        }
        return ToC(value, io_target);
    }

    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target) {
        Source value{};
        if (!ReadSqlSource(in_source, value)) {
            return CreateNoRoom();
        }
        return ToSql(value, io_target);
    }

    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target) {
        Source value{};
        if constexpr (std::is_same_v<Source, TDWExactNumericType>) {
            // Application buffers hold SQL_C_NUMERIC structures, never this record: see CNumericToNumCvt.
            return CreateNoRoom();
        } else if (!ReadCValue(in_source, value)) {
            return ConversionFrame::CreateInvalidInputLength();
        }
        return ToSql(value, io_target);
    }

    // The SQL-target half, shared with converters that read their source some other way.
    static AutoPtr<ConversionResult> ToSql(const Source& in_value, SqlData& io_target) {
        if constexpr (Rule::SETS_SQL_LENGTH) {
            io_target.SetFullLength(sizeof(Target));
        }
        Target converted{};
        AutoPtr<ConversionResult> result;
        if (Rule::Apply(in_value, converted, io_target.GetMetadata(), result) &&
            !WriteCellValue(io_target, converted)) {
            return CreateNoRoom();
        }
        return result;
    }

private:
    // The caller has checked the room, so the value is stored without asking for it again.
    static AutoPtr<ConversionResult> ToC(const Source& in_value, SqlCData& io_target) {
        Target converted{};
        AutoPtr<ConversionResult> result;
        if (Rule::Apply(in_value, converted, nullptr, result)) {
            std::memcpy(io_target.GetBuffer(), &converted, sizeof(Target));
        }
        return result;
    }

    static bool ReadSqlSource(SqlData& in_source, Source& out_value) {
        if (!ReadCellValue(in_source, out_value)) {
            return false;
        }
        if constexpr (std::is_same_v<Source, TDWExactNumericType>) {
            return IsSoundExactValue(out_value);
        }
        return true;
    }
};

}  // namespace Orvex::Support
