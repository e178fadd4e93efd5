// IntervalToCharCvt: an application's interval structure, or an SQL interval cell, written into a
// character cell as the field text of an interval literal («-3 04:05:06.500», «2-03»).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"

namespace Orvex::Support {

class IntervalFields;
struct IntervalKindInfo;

// Stateless: the interval kind comes from the source's description, the text's encoding from the
// target's. Into a cell the whole text is always written (the cell grows to hold it) and the value is
// first checked against its type. Into an application buffer a value is written as it stands; only
// digits of the fraction may be cut for want of room, with a warning, since any other cut would
// change the value (NumericValOutOfRange, nothing written).
class IntervalToCharCvt final : public FramedCToSqlConverter<IntervalToCharCvt>,
                                public FramedSqlToSqlConverter<IntervalToCharCvt>,
                                public FramedSqlToCConverter<IntervalToCharCvt> {
public:
    // The longest text: sign, nine leading digits, four two-digit fields with separators, point and
    // nine fraction digits.
    static constexpr size_t MAX_TEXT_LENGTH = 32;

    using FramedCToSqlConverter<IntervalToCharCvt>::Convert;
    using FramedSqlToSqlConverter<IntervalToCharCvt>::Convert;
    using FramedSqlToCConverter<IntervalToCharCvt>::Convert;

    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target);
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);

    // How strictly Format checks a value before writing it.
    enum class Check : uint8_t {
        // Every field within its type's bounds and the leading field within the leading precision.
        Validate,
        // Only what the text form needs: a leading field of at most nine digits, further fields of
        // at most two, a fraction within its precision.
        Writable,
    };

    // Checks the fields and writes the text into out_text (MAX_TEXT_LENGTH + 1 bytes, NUL-terminated);
    // out_length is the text's length. Nothing is written when a result is returned: IntervalFieldOverflow
    // with no side for a value that fails the check, InvalidLeadingPrecision for a leading field with
    // more digits than in_leadingPrecision (Validate only).
    static AutoPtr<ConversionResult> Format(const IntervalKindInfo& in_kind, const IntervalFields& in_fields,
                                            uint64_t in_leadingPrecision, int16_t in_precision,
                                            Check in_check, char* out_text, size_t& out_length);
};

}  // namespace Orvex::Support
