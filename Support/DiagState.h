// DiagState: the index of a diagnostic state in the ODBC layer's SQLSTATE table.
#pragma once

#include <cstdint>

namespace Orvex::Support {

// An integer in 0 to 106; the names below are the states Support raises, other layers cast the rest.
enum DiagState : int32_t {
    DIAG_GENERAL_WARNING = 0,                  // 01000
    DIAG_STR_RIGHT_TRUNCATED = 4,              // 01004
    DIAG_FRACTIONAL_TRUNCATION = 12,           // 01S07
    DIAG_RESTRICTED_DATA_TYPE_VIOLATION = 18,  // 07006
    DIAG_STR_RIGHT_TRUNC_ERROR = 30,           // 22001
    DIAG_NUMERIC_OUT_OF_RANGE = 32,            // 22003
    DIAG_INVALID_DATETIME_FORMAT = 33,         // 22007
    DIAG_DATETIME_FIELD_OVERFLOW = 34,         // 22008
    DIAG_INTERVAL_FIELD_OVERFLOW = 36,         // 22015
    DIAG_INVALID_CHAR_VALUE_FOR_CAST = 37,     // 22018
    DIAG_GENERAL_ERROR = 63,                   // HY000
    DIAG_INVALID_SQL_DATA_TYPE = 66,           // HY004
    DIAG_MEMORY_MANAGEMENT_ERROR = 73,         // HY013
};

struct DiagStateSQLState {
    DiagState state;
    char sqlState[6];
};

// The SQLSTATEs of the states above, for tests and for the ODBC layer's full table to agree with.
constexpr DiagStateSQLState kSupportDiagStates[] = {
    {DIAG_GENERAL_WARNING, "01000"},
    {DIAG_STR_RIGHT_TRUNCATED, "01004"},
    {DIAG_FRACTIONAL_TRUNCATION, "01S07"},
    {DIAG_RESTRICTED_DATA_TYPE_VIOLATION, "07006"},
    {DIAG_STR_RIGHT_TRUNC_ERROR, "22001"},
    {DIAG_NUMERIC_OUT_OF_RANGE, "22003"},
    {DIAG_INVALID_DATETIME_FORMAT, "22007"},
    {DIAG_DATETIME_FIELD_OVERFLOW, "22008"},
    {DIAG_INTERVAL_FIELD_OVERFLOW, "22015"},
    {DIAG_INVALID_CHAR_VALUE_FOR_CAST, "22018"},
    {DIAG_GENERAL_ERROR, "HY000"},
    {DIAG_INVALID_SQL_DATA_TYPE, "HY004"},
    {DIAG_MEMORY_MANAGEMENT_ERROR, "HY013"},
};
static_assert(sizeof(kSupportDiagStates) / sizeof(kSupportDiagStates[0]) == 13);

}  // namespace Orvex::Support
