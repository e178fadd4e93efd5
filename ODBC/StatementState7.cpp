#include "ODBC/StatementState7.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementState7Class = "StatementState7";

}  // namespace

StatementState7::StatementState7(Statement& statement) : StatementStateCursor(statement) {}

StatementState7::~StatementState7() = default;

StatementState::Result StatementState7::SQLExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset,
                                                         SQLULEN* rowCount, SQLUSMALLINT* rowStatusArray) {
    return {nullptr, DoExtendedFetch(fetchOrientation, fetchOffset, rowCount, rowStatusArray)};
}

// A cursor moved by the ODBC 2 fetch cannot go on with the ODBC 3 ones, and the other way round.
StatementState::Result StatementState7::SQLFetch() {
    LogEntrance(kStatementState7Class, "SQLFetch");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementState7::SQLFetchScroll(SQLSMALLINT, SQLLEN) {
    LogEntrance(kStatementState7Class, "SQLFetchScroll");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

}  // namespace Orvex::ODBC
