// ConnectionState2: allocated and not connected; the connect calls are legal here.
#pragma once

#include "ODBC/ConnectionStateAllocated.h"

namespace Orvex::ODBC {

class ConnectionState2 : public ConnectionStateAllocated {
public:
    using ConnectionStateAllocated::ConnectionStateAllocated;

    bool IsConnected() override { return false; }
    ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
                                            SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength,
                                            SQLSMALLINT* stringLength2Ptr) override;
    ConnectionStateResult SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1, SQLWCHAR* userName,
                                      SQLSMALLINT nameLength2, SQLWCHAR* authentication,
                                      SQLSMALLINT nameLength3) override;
    ConnectionStateResult SQLDriverConnectW(SQLHWND windowHandle, SQLWCHAR* inConnectionString,
                                            SQLSMALLINT stringLength1, SQLWCHAR* outConnectionString,
                                            SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr,
                                            SQLUSMALLINT driverCompletion) override;
    ConnectionStateResult SQLExecute(Statement& statement) override;
    ConnectionStateResult SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                         SQLINTEGER textLength) override;
    Support::AutoPtr<ConnectionState> SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) override;
    SQLRETURN SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported) override;
    void SQLNativeSqlW(SQLWCHAR* inStatementText, SQLINTEGER textLength1, SQLWCHAR* outStatementText,
                       SQLINTEGER bufferLength, SQLINTEGER* textLength2Ptr) override;
    // Before connecting, only the attributes a driver manager reads back may answer SQL_NO_DATA.
    void SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                           SQLINTEGER* stringLength) override;
    Support::AutoPtr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                        SQLINTEGER stringLength) override;
};

}  // namespace Orvex::ODBC
