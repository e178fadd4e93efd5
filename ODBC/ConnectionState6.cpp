#include "ODBC/ConnectionState6.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

ConnectionStateResult ConnectionState6::SQLCancel(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState6::SQLCloseCursor(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState6::SQLDisconnect() {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState6::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                                   SQLSMALLINT completionType) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState6::SQLExecute(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState6::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                                       SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState6::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState6::SQLFreeStmt(Statement& statement, SQLUSMALLINT option) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState6::SQLMoreResults(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState6::SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                                    SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState6::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                                      SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState6::ExecuteCatalogFunction(Statement& statement,
                                                               int32_t catalogFunctionId,
                                                               std::vector<Support::Variant>& arguments) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
