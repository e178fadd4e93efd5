// NumToIntervalRules: how a number becomes the leading field of a single-field interval (its whole
// part, its sign, and what is lost), shared by the single-field and the second converters.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFieldArithmetic.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataErrors.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

// Stands for an application's SQL_NUMERIC_STRUCT as a converter's source type.
struct CNumericSource {};

class NumToIntervalRules {
public:
    static constexpr uint64_t MAX_FIELD = 999999999;

    // A number read from a cell or a parameter: its whole part's magnitude and the digits after the
    // point, as far as a fraction of a second can use them.
    struct Split {
        uint64_t Whole = 0;
        bool IsNegative = false;
        // The first 9 fractional digits of the magnitude, as nanoseconds.
        uint32_t Nanos = 0;
        // Digits after the point that the nanoseconds do not hold are not zero.
        bool HasFinerDigits = false;
        // Fractional digits the value carries, trailing zeros included (exact sources only).
        int32_t FractionDigits = 0;
    };

    // Integers and BIT: the magnitude without wrapping, also for the most negative value.
    template <class T>
    static Split FromInteger(T in_value) {
        Split split;
        if constexpr (std::is_signed_v<T>) {
            split.IsNegative = in_value < 0;
            split.Whole = split.IsNegative
                              ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(in_value))
                              : static_cast<uint64_t>(in_value);
        } else {
            split.Whole = in_value;
        }
        return split;
    }

    // Approximate numbers, computed in the source's own precision. False for a NaN, which has no
    // whole part to keep. An infinite or huge magnitude gives a Whole above MAX_FIELD.
    template <class F>
    static bool FromApproximate(F in_value, int16_t in_precision, Split& out_split) {
        if (std::isnan(in_value)) {
            return false;
        }
        out_split = Split();
        out_split.IsNegative = in_value < 0;
        const F magnitude = std::fabs(in_value);
        // Compare before converting: a float-to-integer conversion of a value out of range is undefined.
        if (!(magnitude < static_cast<F>(MAX_FIELD + 1))) {
            out_split.Whole = MAX_FIELD + 1;
            return true;
        }
        const F whole = std::floor(magnitude);
        out_split.Whole = static_cast<uint64_t>(whole);
        const F part = magnitude - whole;
        const F scaled = part * static_cast<F>(GetPowerOfTen(static_cast<uint32_t>(in_precision)));
        const F kept = std::floor(scaled);
        out_split.Nanos = static_cast<uint32_t>(kept) *
                          static_cast<uint32_t>(GetPowerOfTen(static_cast<uint32_t>(9 - in_precision)));
        out_split.HasFinerDigits = scaled != kept;
        return true;
    }

    // An exact value; its own record is left as it is. A magnitude whose whole part does not fit 64
    // bits gives a Whole above MAX_FIELD.
    static Split FromExact(const TDWExactNumericType& in_value);

    // An application's SQL_NUMERIC_STRUCT (19 bytes at any alignment): magnitude little-endian,
    // scale from its own scale byte, negative when the sign byte is 0.
    static Split FromNumericStruct(const void* in_struct);

    // Reads the source of a converter made for Source: an application's parameter or a cell. The
    // exact kinds are bound to one side each (SQL_C_NUMERIC parameters, NUMERIC and DECIMAL cells);
    // the other side throws InvalidOperationException. False for a NaN. A parameter without a buffer
    // reads as zero: there is nothing else to read.
    template <class Source>
    static bool ReadParameter(const SqlCData& in_source, int16_t in_precision, Split& out_split) {
        const uint8_t* bytes = in_source.GetBuffer();
        if constexpr (std::is_same_v<Source, TDWExactNumericType>) {
            ThrowInvalidOperation("Convert(SqlCData, SqlData)", __FILE__, __LINE__);
        } else if constexpr (std::is_same_v<Source, CNumericSource>) {
            static const uint8_t kZero[19] = {0, 0, 1};
            out_split = FromNumericStruct(bytes == nullptr ? kZero : bytes);
            return true;
        } else {
            Source value{};
            if (bytes != nullptr) {
                std::memcpy(&value, bytes, sizeof(value));
            }
            return FromValue(value, in_precision, out_split);
        }
    }

    template <class Source>
    static bool ReadCell(SqlData& in_source, int16_t in_precision, Split& out_split) {
        if constexpr (std::is_same_v<Source, CNumericSource>) {
            ThrowInvalidOperation("Convert(SqlData, SqlData)", __FILE__, __LINE__);
        } else if constexpr (std::is_same_v<Source, TDWExactNumericType>) {
            out_split = FromExact(*static_cast<const TDWExactNumericType*>(in_source.GetBuffer()));
            return true;
        } else {
            Source value{};
            std::memcpy(&value, in_source.GetBuffer(), sizeof(value));
            return FromValue(value, in_precision, out_split);
        }
    }

    template <class Source>
    static bool FromValue(Source in_value, int16_t in_precision, Split& out_split) {
        if constexpr (std::is_floating_point_v<Source>) {
            return FromApproximate(in_value, in_precision, out_split);
        } else {
            out_split = FromInteger(in_value);
            return true;
        }
    }

    // The leading-field checks: digits against the leading precision, then the largest field value.
    static AutoPtr<ConversionResult> CheckWhole(const Split& in_split, uint64_t in_leadingPrecision);
};

}  // namespace Orvex::Support
