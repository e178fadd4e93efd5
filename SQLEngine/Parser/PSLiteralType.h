// PSLiteralType: the kind of a literal; the algebra tree's literals carry the same numbers.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

enum PSLiteralType : int32_t {
    PS_LT_APPROXNUM = 0,
    PS_LT_BINARY = 1,  // never made by the grammar
    PS_LT_CHARSTR = 2,
    // An ODBC data-type name or an interval-unit name given as a function argument.
    PS_LT_DATATYPE = 3,
    PS_LT_DATE = 4,
    PS_LT_DECIMAL = 5,
    PS_LT_GUID = 6,
    PS_LT_TIME = 7,
    PS_LT_TIMESTAMP = 8,
    // Also interval signs and precisions.
    PS_LT_UNSIGNED_INTEGER = 9,
    // 10 to 22 occur only in interval-literal nodes; each is its interval kind plus 10.
    PS_LT_INTERVAL_YEAR = 10,
    PS_LT_INTERVAL_YEAR_TO_MONTH = 11,
    PS_LT_INTERVAL_MONTH = 12,
    PS_LT_INTERVAL_DAY = 13,
    PS_LT_INTERVAL_DAY_TO_HOUR = 14,
    PS_LT_INTERVAL_DAY_TO_MINUTE = 15,
    PS_LT_INTERVAL_DAY_TO_SECOND = 16,
    PS_LT_INTERVAL_HOUR = 17,
    PS_LT_INTERVAL_HOUR_TO_MINUTE = 18,
    PS_LT_INTERVAL_HOUR_TO_SECOND = 19,
    PS_LT_INTERVAL_MINUTE = 20,
    PS_LT_INTERVAL_MINUTE_TO_SECOND = 21,
    PS_LT_INTERVAL_SECOND = 22,
    // The NULL keyword standing as a value; the algebra tree makes a null value of it, not a literal.
    PS_LT_NULL = 23,
};

}  // namespace Orvex::SQLEngine
