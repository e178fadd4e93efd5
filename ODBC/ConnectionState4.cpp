#include "ODBC/ConnectionState4.h"

#include <sql.h>
#include <sqlext.h>

#include "DSI/IConnection.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionState2.h"
#include "ODBC/ConnectionState5.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

using Support::AutoPtr;

namespace {

constexpr Support::DiagState kConnectionState4ConnectionInUse = static_cast<Support::DiagState>(22);  // 08002
constexpr Support::DiagState kConnectionState4CannotSetNow = static_cast<Support::DiagState>(71);     // HY011

}  // namespace

ConnectionStateResult ConnectionState4::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                                       SQLHANDLE* outputHandle) {
    LogEntrance("ConnectionState4", "SQLAllocHandle");
    ConnectionStateResult result = ConnectionState::SQLAllocHandle(handleType, inputHandle, outputHandle);
    if (handleType == SQL_HANDLE_STMT) {
        return {AutoPtr<ConnectionState>(new ConnectionState5(m_connection)), SQL_SUCCESS};
    }
    return result;
}

ConnectionStateResult ConnectionState4::SQLBrowseConnectW(SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT,
                                                          SQLSMALLINT*) {
    throw Support::ErrorException(kConnectionState4ConnectionInUse, Support::ODBC_COMPONENT_ID,
                                  u"ConnAlreadyEst");
}

ConnectionStateResult ConnectionState4::SQLDisconnect() {
    LogEntrance("ConnectionState4", "SQLDisconnect");
    m_connection.GetDataStoreConnection().Disconnect();
    return {AutoPtr<ConnectionState>(new ConnectionState2(m_connection)), SQL_SUCCESS};
}

ConnectionStateResult ConnectionState4::SQLExecute(Statement&) {
    LogEntrance("ConnectionState4", "SQLExecute");
    return InvalidHandle();
}

ConnectionStateResult ConnectionState4::SQLExecDirectW(Statement&, SQLWCHAR*, SQLINTEGER) {
    LogEntrance("ConnectionState4", "SQLExecDirectW");
    return InvalidHandle();
}

AutoPtr<ConnectionState> ConnectionState4::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    if (handleType == SQL_HANDLE_STMT) {
        throw ODBCInternalException(u"FreeStmtWithoutAllocStmt");
    }
    return ConnectionState::SQLFreeHandle(handleType, handle);
}

AutoPtr<ConnectionState> ConnectionState4::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                             SQLINTEGER stringLength) {
    if (attribute == SQL_ATTR_PACKET_SIZE) {
        throw Support::ErrorException(kConnectionState4CannotSetNow, Support::ODBC_COMPONENT_ID,
                                      u"AttrCantBeSetNow");
    }
    LogEntrance("ConnectionState4", "SQLSetConnectAttr");
    return ConnectionState::SQLSetConnectAttr(attribute, value, stringLength);
}

}  // namespace Orvex::ODBC
