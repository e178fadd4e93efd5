#include "ODBC/StatementState2.h"

#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementState2Class = "StatementState2";

}  // namespace

StatementState2::StatementState2(Statement& statement) : StatementStatePrepared(statement) {}

StatementState2::~StatementState2() = default;

StatementState::Result StatementState2::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT fieldIdentifier,
                                                         SQLPOINTER, SQLSMALLINT, SQLSMALLINT* stringLength,
                                                         SQLLEN* numericAttribute) {
    LogEntrance(kStatementState2Class, "SQLColAttributeW");
    if (fieldIdentifier != SQL_DESC_COUNT) {
        Fail(StatementDiag::PreparedStmtNotCursorSpec, "PreparedStmtNotCursorSpec");
    }
    return SQLColAttribute(fieldIdentifier, stringLength, numericAttribute);
}

void StatementState2::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*,
                                      SQLULEN*, SQLSMALLINT*, SQLSMALLINT*) {
    LogEntrance(kStatementState2Class, "SQLDescribeColW");
    Fail(StatementDiag::PreparedStmtNotCursorSpec, "PreparedStmtNotCursorSpec");
}

StatementState::Result StatementState2::SQLExecute() {
    LogEntrance(kStatementState2Class, "SQLExecute");
    const SQLRETURN rc = InternalExecute(GetQueryManager());
    if (rc == SQL_NEED_DATA) {
        return {Next(new StatementState8(m_statement, StatementStateNeedData::PreparedWithoutResultSet)),
                SQL_NEED_DATA};
    }
    // A procedure call may describe no result until it runs, then give rows.
    if (HasResultSet()) {
        return {Next(new StatementState5(m_statement)), rc};
    }
    return {Next(new StatementState4(m_statement)), rc};
}

}  // namespace Orvex::ODBC
