#include "ODBC/StatementState4.h"

#include "ODBC/QueryManagerBase.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState8.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementState4Class = "StatementState4";

}  // namespace

StatementState4::StatementState4(Statement& statement) : StatementStateExecuted(statement) {}

StatementState4::~StatementState4() = default;

StatementState::Result StatementState4::SQLExecDirectW(SQLWCHAR* statementText, SQLINTEGER textLength) {
    LogEntrance(kStatementState4Class, "SQLExecDirectW");
    return ExecDirectReplacing(kStatementState4Class, statementText, textLength);
}

StatementState::Result StatementState4::SQLExecute() {
    LogEntrance(kStatementState4Class, "SQLExecute");
    if (!m_statement.IsPrepared()) {
        Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
    }
    const SQLRETURN rc = InternalExecute(GetQueryManager());
    if (rc == SQL_NEED_DATA) {
        return {Next(new StatementState8(m_statement, StatementStateNeedData::PreparedWithoutResultSet)),
                SQL_NEED_DATA};
    }
    return {nullptr, rc};
}

StatementState::Result StatementState4::SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*) {
    LogEntrance(kStatementState4Class, "SQLExtendedFetch");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

StatementState::Result StatementState4::SQLFetch() {
    LogEntrance(kStatementState4Class, "SQLFetch");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

StatementState::Result StatementState4::SQLFetchScroll(SQLSMALLINT, SQLLEN) {
    LogEntrance(kStatementState4Class, "SQLFetchScroll");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

StatementState::Result StatementState4::SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) {
    LogEntrance(kStatementState4Class, "SQLPrepareW");
    return PrepareReplacing(kStatementState4Class, statementText, textLength, false);
}

}  // namespace Orvex::ODBC
