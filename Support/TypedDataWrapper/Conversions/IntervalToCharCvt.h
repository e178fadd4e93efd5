// IntervalToCharCvt: an application's interval structure, or an SQL interval cell, written into a
// character cell as the field text of an interval literal («-3 04:05:06.500», «2-03»).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

class IntervalFields;
struct IntervalKindInfo;

// Stateless: the interval kind comes from the source's description, the text's encoding from the
// target's. The whole text is always written; the target grows to hold it.
class IntervalToCharCvt : public ICToSqlConverter, public ISqlToSqlConverter {
public:
    // The longest text: sign, nine leading digits, four two-digit fields with separators, point and
    // nine fraction digits.
    static constexpr size_t MAX_TEXT_LENGTH = 32;

    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;

    // Checks the fields and writes the text into out_text (MAX_TEXT_LENGTH + 1 bytes, NUL-terminated);
    // out_length is the text's length. Nothing is written when a result is returned.
    static AutoPtr<ConversionResult> Format(const IntervalKindInfo& in_kind, const IntervalFields& in_fields,
                                            uint64_t in_leadingPrecision, int16_t in_precision,
                                            char* out_text, size_t& out_length);
};

}  // namespace Orvex::Support
