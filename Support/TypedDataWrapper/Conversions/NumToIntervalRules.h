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
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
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

    // Approximate numbers, by the shortest decimal that reads back as the same binary value: that is
    // the number the user stored and sees, and its digits are the ones kept or reported lost (2.3 is
    // two seconds and three tenths, not 2.2999...). False for a NaN, which has no whole part to keep.
    // An infinite or huge magnitude gives a Whole above MAX_FIELD.
    template <class F>
    static bool FromApproximate(F in_value, Split& out_split) {
        if (std::isnan(in_value)) {
            return false;
        }
        // Compare before converting: no decimal form is needed for a value no field can hold.
        if (!(std::fabs(in_value) < static_cast<F>(MAX_FIELD + 1))) {
            out_split = Split();
            out_split.IsNegative = in_value < 0;
            out_split.Whole = MAX_FIELD + 1;
            return true;
        }
        out_split = FromShortestDecimal(in_value);
        return true;
    }

    static Split FromShortestDecimal(float in_value);
    static Split FromShortestDecimal(double in_value);

    // An exact value; its own record is left as it is. A magnitude whose whole part does not fit 64
    // bits gives a Whole above MAX_FIELD.
    static Split FromExact(const TDWExactNumericType& in_value);

    // A NUMERIC or DECIMAL cell. False, like a NaN, for a record the arithmetic cannot read (a cell
    // filled from an image may hold any bytes).
    static bool ReadExactCell(SqlData& in_source, Split& out_split);

    // An application's SQL_NUMERIC_STRUCT (19 bytes at any alignment): magnitude little-endian,
    // scale from its own scale byte, negative when the sign byte is 0.
    static Split FromNumericStruct(const void* in_struct);

    // Reads the source of a converter made for Source: an application's parameter or a cell. The
    // exact kinds are bound to one side each (SQL_C_NUMERIC parameters, NUMERIC and DECIMAL cells);
    // the other side throws InvalidOperationException. False for a NaN. The parameter has a buffer.
    template <class Source>
    static bool ReadParameter(const SqlCData& in_source, Split& out_split) {
        const uint8_t* bytes = in_source.GetBuffer();
        if constexpr (std::is_same_v<Source, TDWExactNumericType>) {
            ThrowInvalidOperation("Convert(SqlCData, SqlData)", __FILE__, __LINE__);
        } else if constexpr (std::is_same_v<Source, CNumericSource>) {
            out_split = FromNumericStruct(bytes);
            return true;
        } else {
            Source value{};
            std::memcpy(&value, bytes, sizeof(value));
            return FromValue(value, out_split);
        }
    }

    template <class Source>
    static bool ReadCell(SqlData& in_source, Split& out_split) {
        if constexpr (std::is_same_v<Source, CNumericSource>) {
            ThrowInvalidOperation("Convert(SqlData, SqlData)", __FILE__, __LINE__);
        } else if constexpr (std::is_same_v<Source, TDWExactNumericType>) {
            return ReadExactCell(in_source, out_split);
        } else {
            Source value{};
            std::memcpy(&value, in_source.GetBuffer(), sizeof(value));
            return FromValue(value, out_split);
        }
    }

    template <class Source>
    static bool FromValue(Source in_value, Split& out_split) {
        if constexpr (std::is_floating_point_v<Source>) {
            return FromApproximate(in_value, out_split);
        } else {
            out_split = FromInteger(in_value);
            return true;
        }
    }

    // The leading-field checks: digits against the leading precision, then the largest field value.
    static AutoPtr<ConversionResult> CheckWhole(const Split& in_split, uint64_t in_leadingPrecision);

    // The one field of a single-field kind (YEAR to SECOND) from a number read as in_split: its whole
    // part, and for SECOND the fraction at in_precision (0 to 9); in_isNumber false stands for a NaN.
    // out_isStorable is false when the number has no such field (IntervalFieldOverflow comes back);
    // otherwise out_fields is to be stored, and a result reports fraction digits that it lost.
    static AutoPtr<ConversionResult> ToField(bool in_isNumber, const Split& in_split,
                                             const IntervalKindInfo& in_kind, uint64_t in_leadingPrecision,
                                             int16_t in_precision, IntervalFields& out_fields,
                                             bool& out_isStorable);

    // Stores a number read as in_split into the single-field interval cell io_target, whose kind and
    // precisions come from its description; a cell of another kind is a wiring fault and throws
    // InvalidOperationException.
    static AutoPtr<ConversionResult> StoreInCell(bool in_isNumber, const Split& in_split, SqlData& io_target);
};

}  // namespace Orvex::Support
