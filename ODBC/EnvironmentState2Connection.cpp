#include "ODBC/EnvironmentState2Connection.h"

#include <sql.h>

#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentState1Allocated.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

namespace {

constexpr Support::DiagState kEnvironmentState2ConnectionFunctionSequenceError =
    static_cast<Support::DiagState>(70);  // HY010
constexpr Support::DiagState kEnvironmentState2ConnectionInvalidTransactionType =
    static_cast<Support::DiagState>(72);  // HY012

}  // namespace

EnvironmentStateResult EnvironmentState2Connection::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE,
                                                                   SQLHANDLE* outputHandle) {
    LogEntrance("EnvironmentState2Connection", "SQLAllocHandle");
    AllocateConnection(handleType, outputHandle);
    return {nullptr, SQL_SUCCESS};
}

EnvironmentStateResult EnvironmentState2Connection::SQLEndTran(SQLSMALLINT, SQLHANDLE handle,
                                                               SQLSMALLINT completionType) {
    LogEntrance("EnvironmentState2Connection", "SQLEndTran");
    if (completionType != SQL_COMMIT && completionType != SQL_ROLLBACK) {
        throw Support::ErrorException(kEnvironmentState2ConnectionInvalidTransactionType,
                                      Support::ODBC_COMPONENT_ID, u"InvalidTransType");
    }
    SQLRETURN result = SQL_ERROR;
    try {
        result = completionType == SQL_COMMIT ? m_environment.CommitAllConnections(handle)
                                              : m_environment.RollbackAllConnections(handle);
    } catch (...) {
        // Each connection posted its own diagnostics; the environment only reports the failure.
    }
    return {nullptr, result};
}

Support::AutoPtr<EnvironmentState> EnvironmentState2Connection::SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle) {
    Driver& driver = Driver::GetInstance();
    Connection* connection = driver.GetConnection(handle);
    if (connection == nullptr || &connection->GetParentEnvironment() != &m_environment) {
        throw ODBCInternalException(u"InvalidConn");
    }
    // The handle goes first, so that no other thread can look up the connection while it is deleted.
    driver.UnregisterConnection(handle);
    m_environment.RemoveConnection(connection);
    if (m_environment.GetConnectionCount() > 0) {
        return nullptr;
    }
    return Support::AutoPtr<EnvironmentState>(new EnvironmentState1Allocated(m_environment));
}

void EnvironmentState2Connection::SQLSetEnvAttr(SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    throw Support::ErrorException(kEnvironmentState2ConnectionFunctionSequenceError,
                                  Support::ODBC_COMPONENT_ID, u"FuncSeqErr");
}

}  // namespace Orvex::ODBC
