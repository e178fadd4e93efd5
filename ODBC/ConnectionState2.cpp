#include "ODBC/ConnectionState2.h"

#include <sql.h>
#include <sqlext.h>

#include "DSI/IConnection.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionSettings.h"
#include "ODBC/ConnectionState3.h"
#include "ODBC/ConnectionState4.h"
#include "ODBC/ConvertWideText.h"
#include "ODBC/IsRefusedLogin.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"

namespace Orvex::ODBC {

using Support::AutoPtr;
using Support::ErrorException;

namespace {

constexpr Support::DiagState kConnectionState2UnableToConnect = static_cast<Support::DiagState>(21);  // 08001
constexpr Support::DiagState kConnectionState2NoConnection = static_cast<Support::DiagState>(23);     // 08003
constexpr Support::DiagState kConnectionState2FunctionSequenceError =
    static_cast<Support::DiagState>(70);  // HY010

// Attributes a driver manager reads back before connecting; for them no value is not an error.
constexpr SQLINTEGER kReadableBeforeConnect[] = {
    SQL_ATTR_ACCESS_MODE, SQL_ATTR_AUTOCOMMIT, SQL_ATTR_LOGIN_TIMEOUT,
    SQL_ATTR_TRACE,       SQL_ATTR_TRACEFILE,  SQL_ATTR_ODBC_CURSORS,
};

[[noreturn]] void ThrowMissingSettings(const ConnectionSettings& settings) {
    throw ErrorException(kConnectionState2UnableToConnect, Support::ODBC_COMPONENT_ID, u"UnableToEstConn",
                         {settings.GetMissingRequiredList()});
}

}  // namespace

ConnectionStateResult ConnectionState2::SQLBrowseConnectW(SQLWCHAR* inConnectionString,
                                                          SQLSMALLINT stringLength1,
                                                          SQLWCHAR* outConnectionString,
                                                          SQLSMALLINT bufferLength,
                                                          SQLSMALLINT* stringLength2Ptr) {
    LogEntrance("ConnectionState2", "SQLBrowseConnectW");
    if (inConnectionString == nullptr) {
        throw ODBCInternalException(u"InvalidConnStr");
    }
    AutoPtr<ConnectionSettings> settings(
        new ConnectionSettings(ConvertWideText(inConnectionString, stringLength1)));
    DSI::IConnection& dataStoreConnection = m_connection.GetDataStoreConnection();
    DiagManager& diagnostics = m_connection.GetDiagManager();
    settings->UpdateFromDataSource(dataStoreConnection);
    bool truncated = false;
    auto needData = [&]() -> ConnectionStateResult {
        if (truncated) {
            PostTruncation();
        }
        return {AutoPtr<ConnectionState>(new ConnectionState3(m_connection, std::move(settings))),
                SQL_NEED_DATA};
    };
    if (diagnostics.HasSQLState(Support::SQLState("01S00"))) {
        settings->ResetToDataSource();
        settings->UpdateFromDataSource(dataStoreConnection);
        settings->WriteOutConnectionString(truncated, outConnectionString, bufferLength, stringLength2Ptr);
        return needData();
    }
    if (!settings->WriteOutConnectionString(truncated, outConnectionString, bufferLength, stringLength2Ptr) ||
        truncated) {
        return needData();
    }
    try {
        dataStoreConnection.Connect(settings->GetSettings());
    } catch (ErrorException& exception) {
        if (!IsRefusedLogin(exception)) {
            throw;
        }
        diagnostics.PostError(exception);
        settings->RemoveCredentials();
        settings->UpdateFromDataSource(dataStoreConnection);
        settings->WriteOutConnectionString(truncated, outConnectionString, bufferLength, stringLength2Ptr);
        return needData();
    }
    TakeDataSourceLocale();
    if (diagnostics.HasErrors()) {
        return Stay(SQL_ERROR);
    }
    return {AutoPtr<ConnectionState>(new ConnectionState4(m_connection)), SQL_SUCCESS};
}

ConnectionStateResult ConnectionState2::SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1,
                                                    SQLWCHAR* userName, SQLSMALLINT nameLength2,
                                                    SQLWCHAR* authentication, SQLSMALLINT nameLength3) {
    LogEntrance("ConnectionState2", "SQLConnectW");
    ConnectionSettings settings(ConvertWideText(serverName, nameLength1),
                                ConvertWideText(userName, nameLength2),
                                ConvertWideText(authentication, nameLength3));
    DSI::IConnection& dataStoreConnection = m_connection.GetDataStoreConnection();
    settings.UpdateFromDataSource(dataStoreConnection);
    if (!settings.IsComplete()) {
        ThrowMissingSettings(settings);
    }
    dataStoreConnection.Connect(settings.GetSettings());
    if (m_connection.GetDiagManager().HasErrors()) {
        return Stay(SQL_ERROR);
    }
    return {AutoPtr<ConnectionState>(new ConnectionState4(m_connection)), SQL_SUCCESS};
}

ConnectionStateResult ConnectionState2::SQLDriverConnectW(SQLHWND windowHandle, SQLWCHAR* inConnectionString,
                                                          SQLSMALLINT stringLength1,
                                                          SQLWCHAR* outConnectionString,
                                                          SQLSMALLINT bufferLength,
                                                          SQLSMALLINT* stringLength2Ptr,
                                                          SQLUSMALLINT driverCompletion) {
    LogEntrance("ConnectionState2", "SQLDriverConnectW");
    if (inConnectionString == nullptr) {
        throw ODBCInternalException(u"InvalidConnStr");
    }
    ConnectionSettings settings(ConvertWideText(inConnectionString, stringLength1));
    DSI::IConnection& dataStoreConnection = m_connection.GetDataStoreConnection();
    if (settings.Complete(dataStoreConnection, windowHandle, driverCompletion) == SQL_NO_DATA) {
        return Stay(SQL_NO_DATA);
    }
    bool truncated = false;
    if (!settings.WriteOutConnectionString(truncated, outConnectionString, bufferLength, stringLength2Ptr)) {
        ThrowMissingSettings(settings);
    }
    dataStoreConnection.Connect(settings.GetSettings());
    TakeDataSourceLocale();
    SQLRETURN result = SQL_SUCCESS;
    if (truncated) {
        PostTruncation();
        result = SQL_SUCCESS_WITH_INFO;
    }
    if (m_connection.GetDiagManager().HasErrors()) {
        return Stay(SQL_ERROR);
    }
    return {AutoPtr<ConnectionState>(new ConnectionState4(m_connection)), result};
}

ConnectionStateResult ConnectionState2::SQLExecute(Statement&) {
    LogEntrance("ConnectionState2", "SQLExecute");
    return InvalidHandle();
}

ConnectionStateResult ConnectionState2::SQLExecDirectW(Statement&, SQLWCHAR*, SQLINTEGER) {
    LogEntrance("ConnectionState2", "SQLExecDirectW");
    return InvalidHandle();
}

AutoPtr<ConnectionState> ConnectionState2::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    if (handleType == SQL_HANDLE_STMT) {
        throw ODBCInternalException(u"FreeStmtWithoutAllocStmt");
    }
    return ConnectionState::SQLFreeHandle(handleType, handle);
}

SQLRETURN ConnectionState2::SQLGetFunctions(SQLUSMALLINT, SQLUSMALLINT*) {
    throw ErrorException(kConnectionState2FunctionSequenceError, Support::ODBC_COMPONENT_ID, u"FuncSeqErr");
}

void ConnectionState2::SQLNativeSqlW(SQLWCHAR*, SQLINTEGER, SQLWCHAR*, SQLINTEGER, SQLINTEGER*) {
    throw ErrorException(kConnectionState2NoConnection, Support::ODBC_COMPONENT_ID, u"NoEstConn");
}

void ConnectionState2::SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                         SQLINTEGER* stringLength) {
    LogEntrance("ConnectionState2", "SQLGetConnectAttr");
    try {
        ConnectionState::SQLGetConnectAttr(attribute, value, bufferLength, stringLength);
    } catch (NoDataException&) {
        for (SQLINTEGER readable : kReadableBeforeConnect) {
            if (readable == attribute) {
                throw;
            }
        }
        throw ErrorException(kConnectionState2NoConnection, Support::ODBC_COMPONENT_ID, u"NoEstConn");
    }
}

AutoPtr<ConnectionState> ConnectionState2::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                             SQLINTEGER stringLength) {
    if (attribute == SQL_ATTR_TRANSLATE_LIB || attribute == SQL_ATTR_TRANSLATE_OPTION) {
        throw ErrorException(kConnectionState2NoConnection, Support::ODBC_COMPONENT_ID, u"NoEstConn");
    }
    return ConnectionState::SQLSetConnectAttr(attribute, value, stringLength);
}

}  // namespace Orvex::ODBC
