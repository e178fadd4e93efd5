// ConnectionState3: a browse-connect dialogue is in progress and needs more settings.
#pragma once

#include "ODBC/ConnectionStateConnected.h"

namespace Orvex::ODBC {

class ConnectionSettings;

class ConnectionState3 : public ConnectionStateConnected {
public:
    // Takes over the settings gathered so far; they go when the handle leaves this state.
    ConnectionState3(Connection& connection, Support::AutoPtr<ConnectionSettings> settings);
    ~ConnectionState3() override;

    bool IsConnected() override { return true; }
    ConnectionStateResult SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                         SQLHANDLE* outputHandle) override;
    ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
                                            SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength,
                                            SQLSMALLINT* stringLength2Ptr) override;
    ConnectionStateResult SQLCloseCursor(Statement& statement) override;
    ConnectionStateResult SQLDisconnect() override;
    ConnectionStateResult SQLExecute(Statement& statement) override;
    ConnectionStateResult SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                         SQLINTEGER textLength) override;
    Support::AutoPtr<ConnectionState> SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) override;
    ConnectionStateResult SQLFreeStmt(Statement& statement, SQLUSMALLINT option) override;
    SQLRETURN SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported) override;
    void SQLNativeSqlW(SQLWCHAR* inStatementText, SQLINTEGER textLength1, SQLWCHAR* outStatementText,
                       SQLINTEGER bufferLength, SQLINTEGER* textLength2Ptr) override;
    void SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                           SQLINTEGER* stringLength) override;
    Support::AutoPtr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                        SQLINTEGER stringLength) override;

private:
    Support::AutoPtr<ConnectionSettings> m_settings;
};

}  // namespace Orvex::ODBC
