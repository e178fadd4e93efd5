#include "ODBC/ConnectionState3.h"

#include <sql.h>

#include "DSI/IConnection.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionSettings.h"
#include "ODBC/ConnectionState2.h"
#include "ODBC/ConnectionState4.h"
#include "ODBC/ConvertWideText.h"
#include "ODBC/IsRefusedLogin.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

using Support::AutoPtr;
using Support::ErrorException;

namespace {

constexpr Support::DiagState kConnectionState3NoConnection = static_cast<Support::DiagState>(23);  // 08003
constexpr Support::DiagState kConnectionState3FunctionSequenceError =
    static_cast<Support::DiagState>(70);  // HY010

[[noreturn]] void ThrowFunctionSequenceError() {
    throw ErrorException(kConnectionState3FunctionSequenceError, Support::ODBC_COMPONENT_ID, u"FuncSeqErr");
}

}  // namespace

ConnectionState3::ConnectionState3(Connection& connection, AutoPtr<ConnectionSettings> settings)
    : ConnectionStateConnected(connection), m_settings(std::move(settings)) {}

ConnectionState3::~ConnectionState3() = default;

ConnectionStateResult ConnectionState3::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE, SQLHANDLE*) {
    if (handleType == SQL_HANDLE_STMT || handleType == SQL_HANDLE_DESC) {
        throw ErrorException(kConnectionState3NoConnection, Support::ODBC_COMPONENT_ID, u"NoEstConn");
    }
    throw ODBCInternalException(u"AllocNonStmtDescInConn");
}

ConnectionStateResult ConnectionState3::SQLBrowseConnectW(SQLWCHAR* inConnectionString,
                                                          SQLSMALLINT stringLength1,
                                                          SQLWCHAR* outConnectionString,
                                                          SQLSMALLINT bufferLength,
                                                          SQLSMALLINT* stringLength2Ptr) {
    LogEntrance("ConnectionState3", "SQLBrowseConnectW");
    const Support::orvex_wstring input = ConvertWideText(inConnectionString, stringLength1);
    AutoPtr<ConnectionSettings> backup = m_settings->Clone();
    DiagManager& diagnostics = m_connection.GetDiagManager();
    bool truncated = false;
    if (!m_settings->MergeBrowseInput(diagnostics, input)) {
        m_settings->WriteOutConnectionString(truncated, outConnectionString, bufferLength, stringLength2Ptr);
        return Stay(SQL_NEED_DATA);
    }
    DSI::IConnection& dataStoreConnection = m_connection.GetDataStoreConnection();
    m_settings->UpdateFromDataSource(dataStoreConnection);
    if (!m_settings->WriteOutConnectionString(truncated, outConnectionString, bufferLength,
                                              stringLength2Ptr)) {
        if (truncated) {
            PostTruncation();
        }
        return Stay(SQL_NEED_DATA);
    }
    try {
        dataStoreConnection.Connect(m_settings->GetSettings());
    } catch (ErrorException& exception) {
        if (!IsRefusedLogin(exception)) {
            throw;
        }
        // A refused login keeps the dialogue open with the request of before this call.
        *m_settings = *backup;
        m_settings->WriteOutConnectionString(truncated, outConnectionString, bufferLength, stringLength2Ptr);
        diagnostics.PostError(exception);
        if (truncated) {
            PostTruncation();
        }
        return Stay(SQL_NEED_DATA);
    }
    TakeDataSourceLocale();
    if (truncated) {
        PostTruncation();
    }
    if (diagnostics.HasErrors()) {
        return {AutoPtr<ConnectionState>(new ConnectionState2(m_connection)), SQL_ERROR};
    }
    return {AutoPtr<ConnectionState>(new ConnectionState4(m_connection)),
            truncated ? SQLRETURN(SQL_SUCCESS_WITH_INFO) : SQLRETURN(SQL_SUCCESS)};
}

ConnectionStateResult ConnectionState3::SQLCloseCursor(Statement&) {
    LogEntrance("ConnectionState3", "SQLCloseCursor");
    return InvalidHandle();
}

ConnectionStateResult ConnectionState3::SQLDisconnect() {
    LogEntrance("ConnectionState3", "SQLDisconnect");
    m_connection.GetDataStoreConnection().Disconnect();
    return {AutoPtr<ConnectionState>(new ConnectionState2(m_connection)), SQL_SUCCESS};
}

ConnectionStateResult ConnectionState3::SQLExecute(Statement&) {
    LogEntrance("ConnectionState3", "SQLExecute");
    return InvalidHandle();
}

ConnectionStateResult ConnectionState3::SQLExecDirectW(Statement&, SQLWCHAR*, SQLINTEGER) {
    LogEntrance("ConnectionState3", "SQLExecDirectW");
    return InvalidHandle();
}

AutoPtr<ConnectionState> ConnectionState3::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    if (handleType == SQL_HANDLE_STMT) {
        throw ODBCInternalException(u"FreeStmtWithoutAllocStmt");
    }
    return ConnectionState::SQLFreeHandle(handleType, handle);
}

ConnectionStateResult ConnectionState3::SQLFreeStmt(Statement&, SQLUSMALLINT) {
    LogEntrance("ConnectionState3", "SQLFreeStmt");
    return InvalidHandle();
}

SQLRETURN ConnectionState3::SQLGetFunctions(SQLUSMALLINT, SQLUSMALLINT*) {
    ThrowFunctionSequenceError();
}

void ConnectionState3::SQLNativeSqlW(SQLWCHAR*, SQLINTEGER, SQLWCHAR*, SQLINTEGER, SQLINTEGER*) {
    throw ErrorException(kConnectionState3NoConnection, Support::ODBC_COMPONENT_ID, u"NoEstConn");
}

void ConnectionState3::SQLGetConnectAttr(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*) {
    ThrowFunctionSequenceError();
}

AutoPtr<ConnectionState> ConnectionState3::SQLSetConnectAttr(SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    ThrowFunctionSequenceError();
}

}  // namespace Orvex::ODBC
