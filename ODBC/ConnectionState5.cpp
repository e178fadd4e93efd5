#include "ODBC/ConnectionState5.h"

#include <sql.h>
#include <sqlext.h>

#include "DSI/IConnection.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionState2.h"
#include "ODBC/ConnectionState4.h"
#include "ODBC/ConnectionState6.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

using Support::AutoPtr;

namespace {

constexpr Support::DiagState kConnectionState5CannotSetNow = static_cast<Support::DiagState>(71);  // HY011

}  // namespace

ConnectionStateResult ConnectionState5::SQLCancel(Statement& statement) {
    LogEntrance("ConnectionState5", "SQLCancel");
    return Stay(statement.SQLCancel());
}

ConnectionStateResult ConnectionState5::SQLCloseCursor(Statement& statement) {
    LogEntrance("ConnectionState5", "SQLCloseCursor");
    return Stay(statement.SQLCloseCursor());
}

ConnectionStateResult ConnectionState5::SQLFreeStmt(Statement& statement, SQLUSMALLINT option) {
    LogEntrance("ConnectionState5", "SQLFreeStmt");
    return Stay(statement.SQLFreeStmt(option));
}

ConnectionStateResult ConnectionState5::SQLDisconnect() {
    LogEntrance("ConnectionState5", "SQLDisconnect");
    m_connection.DeleteAllStatements();
    m_connection.GetDataStoreConnection().Disconnect();
    return {AutoPtr<ConnectionState>(new ConnectionState2(m_connection)), SQL_SUCCESS};
}

ConnectionStateResult ConnectionState5::SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT completionType) {
    LogEntrance("ConnectionState5", "SQLEndTran");
    EndTransaction(completionType);
    return Stay(SQL_SUCCESS);
}

// After a statement ran: a transaction opened for it, or in autocommit mode a cursor left open, moves
// the connection to ConnectionState6.
ConnectionStateResult ConnectionState5::SQLExecute(Statement& statement) {
    LogEntrance("ConnectionState5", "SQLExecute");
    return AfterExecution(
        InTransaction(statement, [&] { return ConnectionState::SQLExecute(statement).second; }));
}

ConnectionStateResult ConnectionState5::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                                       SQLINTEGER textLength) {
    LogEntrance("ConnectionState5", "SQLExecDirectW");
    return AfterExecution(InTransaction(statement, [&] {
        return ConnectionState::SQLExecDirectW(statement, statementText, textLength).second;
    }));
}

ConnectionStateResult ConnectionState5::AfterExecution(SQLRETURN result) {
    if (result == SQL_ERROR) {
        return Stay(result);
    }
    if (m_connection.IsInTransaction()) {
        return {AutoPtr<ConnectionState>(new ConnectionState6(m_connection)), result};
    }
    m_connection.EndStatementTransactions();
    if (m_connection.IsAutoCommit() && m_connection.HasOpenCursors()) {
        return {AutoPtr<ConnectionState>(new ConnectionState6(m_connection)), result};
    }
    return Stay(result);
}

ConnectionStateResult ConnectionState5::SQLMoreResults(Statement& statement) {
    LogEntrance("ConnectionState5", "SQLMoreResults");
    const SQLRETURN result =
        InTransaction(statement, [&] { return ConnectionState::SQLMoreResults(statement).second; });
    if (result != SQL_ERROR && m_connection.IsAutoCommit() && m_connection.HasOpenCursors()) {
        return {AutoPtr<ConnectionState>(new ConnectionState6(m_connection)), result};
    }
    return Stay(result);
}

ConnectionStateResult ConnectionState5::SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                                    SQLINTEGER textLength) {
    LogEntrance("ConnectionState5", "SQLPrepareW");
    const SQLRETURN result = InTransaction(
        statement, [&] { return ConnectionState::SQLPrepareW(statement, statementText, textLength).second; });
    if (result != SQL_ERROR && m_connection.IsInTransaction()) {
        return {AutoPtr<ConnectionState>(new ConnectionState6(m_connection)), result};
    }
    return Stay(result);
}

ConnectionStateResult ConnectionState5::ExecuteCatalogFunction(Statement& statement,
                                                               int32_t catalogFunctionId,
                                                               std::vector<Support::Variant>& arguments) {
    LogEntrance("ConnectionState5", "ExecuteCatalogFunction");
    const SQLRETURN result =
        ConnectionStateStatement::ExecuteCatalogFunction(statement, catalogFunctionId, arguments).second;
    if (result != SQL_ERROR && !m_connection.IsAutoCommit() && m_connection.IsInTransaction()) {
        return {AutoPtr<ConnectionState>(new ConnectionState6(m_connection)), result};
    }
    return Stay(result);
}

AutoPtr<ConnectionState> ConnectionState5::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    if (handleType != SQL_HANDLE_STMT && handleType != SQL_HANDLE_DESC) {
        throw ODBCInternalException(u"FreeNonStmtDescInConn");
    }
    ConnectionState::SQLFreeHandle(handleType, handle);
    if (handleType == SQL_HANDLE_STMT && !m_connection.HasStatements()) {
        return AutoPtr<ConnectionState>(new ConnectionState4(m_connection));
    }
    return nullptr;
}

AutoPtr<ConnectionState> ConnectionState5::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                             SQLINTEGER stringLength) {
    if (attribute == SQL_ATTR_PACKET_SIZE) {
        throw Support::ErrorException(kConnectionState5CannotSetNow, Support::ODBC_COMPONENT_ID,
                                      u"AttrCantBeSetNow");
    }
    return ConnectionState::SQLSetConnectAttr(attribute, value, stringLength);
}

}  // namespace Orvex::ODBC
