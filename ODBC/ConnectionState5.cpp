#include "ODBC/ConnectionState5.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

ConnectionStateResult ConnectionState5::SQLCancel(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState5::SQLCloseCursor(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState5::SQLDisconnect() {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState5::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                                   SQLSMALLINT completionType) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState5::SQLExecute(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState5::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                                       SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState5::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState5::SQLFreeStmt(Statement& statement, SQLUSMALLINT option) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState5::SQLMoreResults(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState5::SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                                    SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionState5::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                                      SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionState5::ExecuteCatalogFunction(Statement& statement,
                                                               int32_t catalogFunctionId,
                                                               std::vector<Support::Variant>& arguments) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
