#include "ODBC/StatementState5.h"

#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryManagerBase.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState6.h"
#include "ODBC/StatementState7.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementState5Class = "StatementState5";

}  // namespace

StatementState5::StatementState5(Statement& statement) : StatementStateCursor(statement) {
    QueryManagerBase* queryManager = statement.GetQueryManager();
    if (queryManager == nullptr || queryManager->GetCurrentResult() == nullptr) {
        throw ODBCInternalException("NoAvailableResultSet");
    }
    queryManager->CreateCursor();
}

StatementState5::~StatementState5() = default;

StatementState::Result StatementState5::SQLExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset,
                                                         SQLULEN* rowCount, SQLUSMALLINT* rowStatusArray) {
    LogEntrance(kStatementState5Class, "SQLExtendedFetch");
    const SQLRETURN rc = DoExtendedFetch(fetchOrientation, fetchOffset, rowCount, rowStatusArray);
    return {Next(new StatementState7(m_statement)), rc};
}

StatementState::Result StatementState5::SQLFetch() {
    LogEntrance(kStatementState5Class, "SQLFetch");
    const SQLRETURN rc = DoFetch(SQL_FETCH_NEXT, 0);
    return {Next(new StatementState6(m_statement)), rc};
}

StatementState::Result StatementState5::SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) {
    LogEntrance(kStatementState5Class, "SQLFetchScroll");
    const SQLRETURN rc = DoFetch(fetchOrientation, fetchOffset);
    return {Next(new StatementState6(m_statement)), rc};
}

StatementState::Result StatementState5::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*) {
    LogEntrance(kStatementState5Class, "SQLGetData");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

void StatementState5::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                      SQLINTEGER* stringLength) {
    LogEntrance(kStatementState5Class, "SQLGetStmtAttrW");
    if (attribute == SQL_ATTR_ROW_NUMBER) {
        Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
    }
    StatementStateCursor::SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
}

StatementState::Result StatementState5::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT) {
    LogEntrance(kStatementState5Class, "SQLSetPos");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

}  // namespace Orvex::ODBC
