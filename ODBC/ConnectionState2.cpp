#include "ODBC/ConnectionState2.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

ConnectionStateResult ConnectionState2::SQLBrowseConnectW(SQLWCHAR* inConnectionString,
                                                          SQLSMALLINT stringLength1,
                                                          SQLWCHAR* outConnectionString,
                                                          SQLSMALLINT bufferLength,
                                                          SQLSMALLINT* stringLength2Ptr) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState2::SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1,
                                                    SQLWCHAR* userName, SQLSMALLINT nameLength2,
                                                    SQLWCHAR* authentication, SQLSMALLINT nameLength3) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState2::SQLDriverConnectW(SQLHWND windowHandle, SQLWCHAR* inConnectionString,
                                                          SQLSMALLINT stringLength1,
                                                          SQLWCHAR* outConnectionString,
                                                          SQLSMALLINT bufferLength,
                                                          SQLSMALLINT* stringLength2Ptr,
                                                          SQLUSMALLINT driverCompletion) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState2::SQLExecute(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState2::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                                       SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState2::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN ConnectionState2::SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionState2::SQLNativeSqlW(SQLWCHAR* inStatementText, SQLINTEGER textLength1,
                                     SQLWCHAR* outStatementText, SQLINTEGER bufferLength,
                                     SQLINTEGER* textLength2Ptr) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionState2::SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                         SQLINTEGER* stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState2::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                                      SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
