#include "ODBC/StatementState6.h"

namespace Orvex::ODBC {

StatementState6::StatementState6(Statement& statement) : StatementStateCursor(statement) {}

StatementState6::~StatementState6() = default;

StatementState::Result StatementState6::SQLFetch() {
    return {nullptr, DoFetch(SQL_FETCH_NEXT, 0)};
}

StatementState::Result StatementState6::SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) {
    return {nullptr, DoFetch(fetchOrientation, fetchOffset)};
}

}  // namespace Orvex::ODBC
