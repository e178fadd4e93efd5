#include "ODBC/ConnectionState.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

ConnectionStateResult ConnectionState::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                                      SQLHANDLE* outputHandle) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                                  SQLSMALLINT completionType) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState::SQLExecute(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                                      SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN ConnectionState::SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionState::SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER infoValue, SQLSMALLINT bufferLength,
                                  SQLSMALLINT* stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState::SQLMoreResults(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionState::SQLNativeSqlW(SQLWCHAR* inStatementText, SQLINTEGER textLength1,
                                    SQLWCHAR* outStatementText, SQLINTEGER bufferLength,
                                    SQLINTEGER* textLength2Ptr) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState::SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                                   SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionState::SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                        SQLINTEGER* stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                                     SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionState::LogEntrance(const char* className, const char* functionName) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionState::FreeStatementHandle(SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionState::FreeDescriptorHandle(SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState::InvalidHandle() {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState::Stay(SQLRETURN result) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
