#include "ODBC/ConnectionStateConnected.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

ConnectionStateResult ConnectionStateConnected::SQLCancel(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateConnected::SQLCloseCursor(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateConnected::SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1,
                                                            SQLWCHAR* userName, SQLSMALLINT nameLength2,
                                                            SQLWCHAR* authentication,
                                                            SQLSMALLINT nameLength3) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateConnected::SQLDriverConnectW(
    SQLHWND windowHandle, SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
    SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr,
    SQLUSMALLINT driverCompletion) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateConnected::SQLFreeStmt(Statement& statement, SQLUSMALLINT option) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateConnected::SQLMoreResults(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateConnected::SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                                            SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateConnected::ExecuteCatalogFunction(
    Statement& statement, int32_t catalogFunctionId, std::vector<Support::Variant>& arguments) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
