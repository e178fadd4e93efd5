// The value "one" of each SQL type as text, and the integer ranges it is checked against: shared by
// the conversion tables' tests.
#pragma once

#include <cstdint>
#include <string>

#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

// One value per type, "one" in its unit: one day for the day-time intervals and one year for the
// year-month ones, so that every interval cell maps a type's text onto the target type's text.
inline std::string TextOfOne(int in_type) {
    switch (in_type) {
    case TDW_SQL_BINARY:
    case TDW_SQL_VARBINARY:
    case TDW_SQL_LONGVARBINARY:
        return "01";
    case TDW_SQL_TYPE_DATE:
        return "2020-01-02";
    case TDW_SQL_TYPE_TIME:
        return "12:34:56";
    case TDW_SQL_TYPE_TIMESTAMP:
        return "2020-01-02 12:34:56";
    case TDW_SQL_GUID:
        return "01234567-89AB-CDEF-0123-456789ABCDEF";
    case TDW_SQL_INTERVAL_DAY:
        return "1";
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
        return "1 00";
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
        return "1 00:00";
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
        return "1 00:00:00";
    case TDW_SQL_INTERVAL_HOUR:
        return "24";
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
        return "24:00";
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        return "24:00:00";
    case TDW_SQL_INTERVAL_MINUTE:
        return "1440";
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        return "1440:00";
    case TDW_SQL_INTERVAL_SECOND:
        return "86400";
    case TDW_SQL_INTERVAL_MONTH:
        return "12";
    case TDW_SQL_INTERVAL_YEAR:
        return "1";
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return "1-00";
    default:
        return "1";
    }
}

// The largest value of an integer type, where one day in minutes or seconds may not fit.
inline int64_t IntegerMaximum(int in_type) {
    switch (in_type) {
    case TDW_SQL_STINYINT:
        return INT8_MAX;
    case TDW_SQL_UTINYINT:
        return UINT8_MAX;
    case TDW_SQL_SSMALLINT:
        return INT16_MAX;
    case TDW_SQL_USMALLINT:
        return UINT16_MAX;
    default:
        return INT64_MAX;
    }
}

}  // namespace Orvex::Support
