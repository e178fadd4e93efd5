// ConnectionState: the base of the connection's states, one operation per ODBC call that reaches a
// connection, with the answers every state shares.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <sqltypes.h>

#include "Support/AutoPtr.h"
#include "Support/Variant.h"

namespace Orvex::ODBC {

class Connection;
class ConnectionState;
class Statement;

// The next state (none keeps the current one) and the call's return code.
using ConnectionStateResult = std::pair<Support::AutoPtr<ConnectionState>, SQLRETURN>;

// The connection calls its state while holding its main lock; a state never installs anything itself
// and keeps no data of its own beyond what a subclass names. An operation that throws changes no state.
class ConnectionState {
public:
    explicit ConnectionState(Connection& connection) : m_connection(connection) {}
    virtual ~ConnectionState() = default;

    ConnectionState(const ConnectionState&) = delete;
    ConnectionState& operator=(const ConnectionState&) = delete;

    virtual bool IsConnected() = 0;
    virtual ConnectionStateResult SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                                 SQLHANDLE* outputHandle);
    virtual ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
                                                    SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength,
                                                    SQLSMALLINT* stringLength2Ptr) = 0;
    virtual ConnectionStateResult SQLCancel(Statement& statement) = 0;
    virtual ConnectionStateResult SQLCloseCursor(Statement& statement) = 0;
    virtual ConnectionStateResult SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1,
                                              SQLWCHAR* userName, SQLSMALLINT nameLength2,
                                              SQLWCHAR* authentication, SQLSMALLINT nameLength3) = 0;
    virtual ConnectionStateResult SQLDisconnect() = 0;
    virtual ConnectionStateResult SQLDriverConnectW(SQLHWND windowHandle, SQLWCHAR* inConnectionString,
                                                    SQLSMALLINT stringLength1, SQLWCHAR* outConnectionString,
                                                    SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr,
                                                    SQLUSMALLINT driverCompletion) = 0;
    virtual ConnectionStateResult SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                             SQLSMALLINT completionType);
    virtual ConnectionStateResult SQLExecute(Statement& statement);
    virtual ConnectionStateResult SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                                 SQLINTEGER textLength);
    virtual Support::AutoPtr<ConnectionState> SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle);
    virtual ConnectionStateResult SQLFreeStmt(Statement& statement, SQLUSMALLINT option) = 0;
    virtual SQLRETURN SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported);
    virtual void SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER infoValue, SQLSMALLINT bufferLength,
                             SQLSMALLINT* stringLength);
    virtual ConnectionStateResult SQLMoreResults(Statement& statement);
    virtual void SQLNativeSqlW(SQLWCHAR* inStatementText, SQLINTEGER textLength1, SQLWCHAR* outStatementText,
                               SQLINTEGER bufferLength, SQLINTEGER* textLength2Ptr);
    virtual ConnectionStateResult SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                              SQLINTEGER textLength);
    virtual void SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                   SQLINTEGER* stringLength);
    virtual Support::AutoPtr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                                SQLINTEGER stringLength);
    virtual ConnectionStateResult ExecuteCatalogFunction(Statement& statement, int32_t catalogFunctionId,
                                                         std::vector<Support::Variant>& arguments) = 0;

protected:
    void LogEntrance(const char* className, const char* functionName);
    // Frees a statement or an application descriptor of this connection.
    void FreeStatementHandle(SQLHANDLE handle);
    void FreeDescriptorHandle(SQLHANDLE handle);
    // Posts "StrRightTruncWarn" (01004) on the connection: a connection string did not fit.
    void PostTruncation();
    // The connection's messages follow the data source's language once it is connected.
    void TakeDataSourceLocale();
    // The pair that a statement call gets where no statement can exist.
    static ConnectionStateResult InvalidHandle();
    static ConnectionStateResult Stay(SQLRETURN result);

    Connection& m_connection;
};

}  // namespace Orvex::ODBC
