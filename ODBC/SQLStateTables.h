// SQLStateTables: the SQLSTATE of every diagnostic state, its ODBC 2.x form and the origin texts.
#pragma once

#include "Support/DiagState.h"
#include "Support/SQLState.h"

namespace Orvex::ODBC {

// States 0 to 14 are warnings (class 01), 15 to 106 errors.
constexpr int32_t kFirstErrorDiagState = 15;
constexpr int32_t kLastDiagState = 106;

// A state outside 0 to 106 answers HY000: no caller can read past the table.
Support::SQLState GetSQLStateForDiagState(Support::DiagState diagState);

// The SQLSTATE an ODBC 2.x application expects; one the map lacks becomes 01000 for a warning and
// S1000 for anything else.
Support::SQLState MapSQLStateToODBC2(const Support::SQLState& sqlState);

// "ODBC 3.0" for the IM class, which ODBC itself defines; "ISO 9075" otherwise.
const char* GetClassOrigin(const Support::SQLState& sqlState);

// "ISO 9075" for every state: no subclass is reported as ODBC-defined.
const char* GetSubclassOrigin(Support::DiagState diagState);

}  // namespace Orvex::ODBC
