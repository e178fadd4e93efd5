// IntervalKindInfo: what every interval conversion needs to know about one of the thirteen interval
// kinds: its fields, its type codes on both sides and how its SQL value is laid out.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

// Coarsest first within each group, so a kind's fields are one contiguous run of units.
enum IntervalUnit : uint8_t {
    INTERVAL_UNIT_YEAR = 0,
    INTERVAL_UNIT_MONTH = 1,
    INTERVAL_UNIT_DAY = 2,
    INTERVAL_UNIT_HOUR = 3,
    INTERVAL_UNIT_MINUTE = 4,
    INTERVAL_UNIT_SECOND = 5,
    INTERVAL_UNIT_COUNT = 6,
};

struct IntervalKindInfo {
    TDWType SqlType;
    TDWType CType;
    // The SQLINTERVAL code stored in interval_type of SQL_INTERVAL_STRUCT.
    int32_t StructCode;
    IntervalUnit Leading;
    IntervalUnit Last;
    // Bytes of the SQL-side value: one 32-bit word per field, the fraction included, then the sign byte.
    uint32_t SqlValueLength;

    constexpr bool IsYearMonth() const { return Leading <= INTERVAL_UNIT_MONTH; }
    constexpr bool HasSeconds() const { return Last == INTERVAL_UNIT_SECOND; }
    constexpr bool HasUnit(IntervalUnit in_unit) const { return in_unit >= Leading && in_unit <= Last; }
    // Words before the sign byte.
    constexpr uint32_t GetWordCount() const { return (Last - Leading) + 1u + (HasSeconds() ? 1u : 0u); }

    // The kind of an interval TDW type of either side; null for every other type.
    static const IntervalKindInfo* Find(TDWType in_type);
    // As Find, for a type a converter was made for: any other type is a wiring fault and throws
    // InvalidOperationException naming in_operation.
    static const IntervalKindInfo& Get(TDWType in_type, const char* in_operation);
    // As Get for an application type; SQL_C_DEFAULT is the C structure of in_sqlType, the SQL type on
    // the other side of the conversion.
    static const IntervalKindInfo& GetOfApplication(TDWType in_cType, TDWType in_sqlType,
                                                    const char* in_operation);
    // Seconds in a day-time unit, months in a year-month unit.
    static uint64_t GetUnitSize(IntervalUnit in_unit);
};

}  // namespace Orvex::Support
