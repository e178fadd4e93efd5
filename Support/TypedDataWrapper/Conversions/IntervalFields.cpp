#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"

#include <cstring>

#include <sql.h>

namespace Orvex::Support {

namespace {

static_assert(sizeof(SQL_INTERVAL_STRUCT) == 28);

// The structure's word that holds a unit's field.
SQLUINTEGER* FieldSlot(SQL_INTERVAL_STRUCT& io_struct, IntervalUnit in_unit) {
    SQL_DAY_SECOND_STRUCT& fields = io_struct.intval.day_second;
    switch (in_unit) {
    case INTERVAL_UNIT_YEAR:
        return &io_struct.intval.year_month.year;
    case INTERVAL_UNIT_MONTH:
        return &io_struct.intval.year_month.month;
    case INTERVAL_UNIT_DAY:
        return &fields.day;
    case INTERVAL_UNIT_HOUR:
        return &fields.hour;
    case INTERVAL_UNIT_MINUTE:
        return &fields.minute;
    default:
        return &fields.second;
    }
}

static_assert(sizeof(SQLUINTEGER) == 4);

}  // namespace

void IntervalFields::LoadSqlValue(const IntervalKindInfo& in_kind, const void* in_value) {
    const auto* bytes = static_cast<const uint8_t*>(in_value);
    Units = {};
    Fraction = 0;
    uint32_t word = 0;
    uint32_t index = 0;
    for (int unit = in_kind.Leading; unit <= in_kind.Last; ++unit, ++index) {
        std::memcpy(&word, bytes + 4 * index, 4);
        Units[unit] = word;
    }
    if (in_kind.HasSeconds()) {
        std::memcpy(&word, bytes + 4 * index, 4);
        Fraction = word;
        ++index;
    }
    IsNegative = bytes[4 * index] != 0;
}

void IntervalFields::StoreSqlValue(const IntervalKindInfo& in_kind, void* out_value) const {
    auto* bytes = static_cast<uint8_t*>(out_value);
    uint32_t index = 0;
    for (int unit = in_kind.Leading; unit <= in_kind.Last; ++unit, ++index) {
        const uint32_t word = static_cast<uint32_t>(Units[unit]);
        std::memcpy(bytes + 4 * index, &word, 4);
    }
    if (in_kind.HasSeconds()) {
        const uint32_t word = static_cast<uint32_t>(Fraction);
        std::memcpy(bytes + 4 * index, &word, 4);
        ++index;
    }
    // The value types hold a bool there; write through one so the byte is always 0 or 1.
    const bool negative = IsNegative;
    std::memcpy(bytes + 4 * index, &negative, 1);
}

void IntervalFields::LoadCStruct(const IntervalKindInfo& in_kind, const void* in_struct) {
    SQL_INTERVAL_STRUCT value;
    std::memcpy(&value, in_struct, sizeof(value));
    Units = {};
    for (int unit = in_kind.Leading; unit <= in_kind.Last; ++unit) {
        Units[unit] = *FieldSlot(value, static_cast<IntervalUnit>(unit));
    }
    Fraction = in_kind.HasSeconds() ? value.intval.day_second.fraction : 0;
    IsNegative = value.interval_sign == SQL_TRUE;
}

void IntervalFields::StoreCStruct(const IntervalKindInfo& in_kind, void* out_struct) const {
    SQL_INTERVAL_STRUCT value;
    std::memset(&value, 0, sizeof(value));
    value.interval_type = static_cast<SQLINTERVAL>(in_kind.StructCode);
    value.interval_sign = IsNegative ? SQL_TRUE : SQL_FALSE;
    for (int unit = in_kind.Leading; unit <= in_kind.Last; ++unit) {
        *FieldSlot(value, static_cast<IntervalUnit>(unit)) = static_cast<uint32_t>(Units[unit]);
    }
    if (in_kind.HasSeconds()) {
        value.intval.day_second.fraction = static_cast<SQLUINTEGER>(Fraction);
    }
    std::memcpy(out_struct, &value, sizeof(value));
}

}  // namespace Orvex::Support
