#include "ODBC/ConnectionStateAllocated.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

ConnectionStateResult ConnectionStateAllocated::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                                               SQLHANDLE* outputHandle) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateAllocated::SQLCancel(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateAllocated::SQLCloseCursor(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateAllocated::SQLDisconnect() {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateAllocated::SQLFreeStmt(Statement& statement, SQLUSMALLINT option) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateAllocated::SQLMoreResults(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateAllocated::SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                                            SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateAllocated::ExecuteCatalogFunction(
    Statement& statement, int32_t catalogFunctionId, std::vector<Support::Variant>& arguments) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
