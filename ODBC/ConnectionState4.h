// ConnectionState4: connected, no statements yet.
#pragma once

#include "ODBC/ConnectionStateConnected.h"

namespace Orvex::ODBC {

class ConnectionState4 : public ConnectionStateConnected {
public:
    using ConnectionStateConnected::ConnectionStateConnected;

    bool IsConnected() override { return true; }
    // A statement moves the connection to ConnectionState5.
    ConnectionStateResult SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                         SQLHANDLE* outputHandle) override;
    ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
                                            SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength,
                                            SQLSMALLINT* stringLength2Ptr) override;
    ConnectionStateResult SQLDisconnect() override;
    ConnectionStateResult SQLExecute(Statement& statement) override;
    ConnectionStateResult SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                         SQLINTEGER textLength) override;
    Support::AutoPtr<ConnectionState> SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) override;
    Support::AutoPtr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                        SQLINTEGER stringLength) override;
};

}  // namespace Orvex::ODBC
