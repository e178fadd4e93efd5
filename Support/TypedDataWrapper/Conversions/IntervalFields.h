// IntervalFields: an interval value of any kind spread over one slot per unit, wide enough to hold a
// folded total before it is tested against a leading precision.
#pragma once

#include <array>
#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"

namespace Orvex::Support {

class IntervalFields {
public:
    std::array<uint64_t, INTERVAL_UNIT_COUNT> Units{};
    // Units of 10^-p seconds for the precision p of the value that holds it.
    uint64_t Fraction = 0;
    bool IsNegative = false;

    // The SQL-side value of in_kind (a run of 32-bit words and a sign byte) at in_value.
    void LoadSqlValue(const IntervalKindInfo& in_kind, const void* in_value);
    // Writes every field of in_kind and the sign; each slot must already fit 32 bits.
    void StoreSqlValue(const IntervalKindInfo& in_kind, void* out_value) const;

    // The 28 bytes of an application's interval structure, which may sit at any alignment. Only the
    // union member of in_kind is read; interval_sign 1 means negative and any other value positive.
    void LoadCStruct(const IntervalKindInfo& in_kind, const void* in_struct);
    // Writes all 28 bytes: interval_type, interval_sign, the fields of in_kind and zeros elsewhere, so
    // that nothing of what the buffer held before survives. Room is the caller's business: see
    // PrepareCIntervalStruct.
    void StoreCStruct(const IntervalKindInfo& in_kind, void* out_struct) const;
};

}  // namespace Orvex::Support
