#include "ODBC/ConnectionState6.h"

#include <sql.h>
#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/ConnectionState4.h"
#include "ODBC/ConnectionState5.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"

namespace Orvex::ODBC {

using Support::AutoPtr;

namespace {

constexpr Support::DiagState kConnectionState6InvalidTransactionState =
    static_cast<Support::DiagState>(43);                                                           // 25000
constexpr Support::DiagState kConnectionState6CannotSetNow = static_cast<Support::DiagState>(71);  // HY011
constexpr Support::DiagState kConnectionState6InvalidTransactionType =
    static_cast<Support::DiagState>(72);  // HY012

}  // namespace

ConnectionStateResult ConnectionState6::SQLCancel(Statement& statement) {
    LogEntrance("ConnectionState6", "SQLCancel");
    const SQLRETURN result = statement.SQLCancel();
    // A cancel with nothing running closes the cursor, which it tells with 01S05.
    if (result == SQL_SUCCESS_WITH_INFO &&
        statement.GetDiagManager().HasSQLState(Support::SQLState("01S05"))) {
        return {LeaveIfIdle(), result};
    }
    return Stay(result);
}

ConnectionStateResult ConnectionState6::SQLCloseCursor(Statement& statement) {
    LogEntrance("ConnectionState6", "SQLCloseCursor");
    const SQLRETURN result = statement.SQLCloseCursor();
    return {result != SQL_ERROR ? LeaveIfIdle() : nullptr, result};
}

ConnectionStateResult ConnectionState6::SQLFreeStmt(Statement& statement, SQLUSMALLINT option) {
    LogEntrance("ConnectionState6", "SQLFreeStmt");
    const SQLRETURN result = statement.SQLFreeStmt(option);
    return {option == SQL_CLOSE && result != SQL_ERROR ? LeaveIfIdle() : nullptr, result};
}

ConnectionStateResult ConnectionState6::SQLDisconnect() {
    throw Support::ErrorException(kConnectionState6InvalidTransactionState, Support::ODBC_COMPONENT_ID,
                                  u"InvalidTransState");
}

ConnectionStateResult ConnectionState6::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE,
                                                   SQLSMALLINT completionType) {
    LogEntrance("ConnectionState6", "SQLEndTran");
    if (handleType == SQL_HANDLE_ENV) {
        EndTransaction(completionType);
        const Support::AttributeData* behaviour = m_connection.GetInfoValue(
            completionType == SQL_COMMIT ? SQL_CURSOR_COMMIT_BEHAVIOR : SQL_CURSOR_ROLLBACK_BEHAVIOR);
        if (!m_connection.HasStatements()) {
            return {AutoPtr<ConnectionState>(new ConnectionState4(m_connection)), SQL_SUCCESS};
        }
        if (behaviour != nullptr && behaviour->GetUInt16Value() == SQL_CB_PRESERVE) {
            // The cursors stay open, and with them the transaction they read in.
            return Stay(m_connection.BeginTransaction(nullptr) ? SQL_SUCCESS : SQL_ERROR);
        }
        return {AutoPtr<ConnectionState>(new ConnectionState5(m_connection)), SQL_SUCCESS};
    }
    if (handleType == SQL_HANDLE_DBC) {
        if (completionType != SQL_COMMIT && completionType != SQL_ROLLBACK) {
            throw Support::ErrorException(kConnectionState6InvalidTransactionType, Support::ODBC_COMPONENT_ID,
                                          u"InvalidTransType");
        }
        SQLRETURN result = SQL_SUCCESS;
        try {
            EndTransaction(completionType);
        } catch (...) {
            result = SQL_ERROR;
        }
        return {AutoPtr<ConnectionState>(new ConnectionState5(m_connection)), result};
    }
    return Stay(SQL_ERROR);
}

ConnectionStateResult ConnectionState6::SQLExecute(Statement& statement) {
    LogEntrance("ConnectionState6", "SQLExecute");
    return AfterExecution(
        InTransaction(statement, [&] { return ConnectionState::SQLExecute(statement).second; }));
}

ConnectionStateResult ConnectionState6::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                                       SQLINTEGER textLength) {
    LogEntrance("ConnectionState6", "SQLExecDirectW");
    return AfterExecution(InTransaction(statement, [&] {
        return ConnectionState::SQLExecDirectW(statement, statementText, textLength).second;
    }));
}

// In autocommit mode the connection leaves this state once the execution left no cursor open.
ConnectionStateResult ConnectionState6::AfterExecution(SQLRETURN result) {
    if (result == SQL_ERROR || m_connection.IsInTransaction()) {
        return Stay(result);
    }
    m_connection.EndStatementTransactions();
    if (!m_connection.HasOpenCursors()) {
        return {AutoPtr<ConnectionState>(new ConnectionState5(m_connection)), result};
    }
    return Stay(result);
}

ConnectionStateResult ConnectionState6::SQLMoreResults(Statement& statement) {
    LogEntrance("ConnectionState6", "SQLMoreResults");
    const SQLRETURN result =
        InTransaction(statement, [&] { return ConnectionState::SQLMoreResults(statement).second; });
    return {result != SQL_ERROR ? LeaveIfIdle() : nullptr, result};
}

ConnectionStateResult ConnectionState6::SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                                    SQLINTEGER textLength) {
    LogEntrance("ConnectionState6", "SQLPrepareW");
    return Stay(InTransaction(statement, [&] {
        return ConnectionState::SQLPrepareW(statement, statementText, textLength).second;
    }));
}

ConnectionStateResult ConnectionState6::ExecuteCatalogFunction(Statement& statement,
                                                               int32_t catalogFunctionId,
                                                               std::vector<Support::Variant>& arguments) {
    LogEntrance("ConnectionState6", "ExecuteCatalogFunction");
    return ConnectionStateStatement::ExecuteCatalogFunction(statement, catalogFunctionId, arguments);
}

AutoPtr<ConnectionState> ConnectionState6::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    if (handleType != SQL_HANDLE_STMT && handleType != SQL_HANDLE_DESC) {
        throw ODBCInternalException(u"FreeNonStmtDescInConn");
    }
    ConnectionState::SQLFreeHandle(handleType, handle);
    if (handleType != SQL_HANDLE_STMT || !m_connection.IsAutoCommit()) {
        return nullptr;
    }
    if (m_connection.HasStatements()) {
        return AutoPtr<ConnectionState>(new ConnectionState5(m_connection));
    }
    return AutoPtr<ConnectionState>(new ConnectionState4(m_connection));
}

AutoPtr<ConnectionState> ConnectionState6::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                             SQLINTEGER stringLength) {
    if (attribute == SQL_ATTR_PACKET_SIZE || attribute == SQL_ATTR_TXN_ISOLATION) {
        throw Support::ErrorException(kConnectionState6CannotSetNow, Support::ODBC_COMPONENT_ID,
                                      u"AttrCantBeSetNow");
    }
    AutoPtr<ConnectionState> next;
    if (attribute == SQL_ATTR_AUTOCOMMIT &&
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value)) == SQL_AUTOCOMMIT_ON) {
        m_connection.Commit(0);
        next.reset(new ConnectionState5(m_connection));
    }
    ConnectionState::SQLSetConnectAttr(attribute, value, stringLength);
    return next;
}

}  // namespace Orvex::ODBC
