#include "ODBC/ConnectionState4.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

ConnectionStateResult ConnectionState4::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                                       SQLHANDLE* outputHandle) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState4::SQLBrowseConnectW(SQLWCHAR* inConnectionString,
                                                          SQLSMALLINT stringLength1,
                                                          SQLWCHAR* outConnectionString,
                                                          SQLSMALLINT bufferLength,
                                                          SQLSMALLINT* stringLength2Ptr) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState4::SQLDisconnect() {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState4::SQLExecute(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState4::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                                       SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState4::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState4::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                                      SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
