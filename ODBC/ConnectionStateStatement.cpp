#include "ODBC/ConnectionStateStatement.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

ConnectionStateResult ConnectionStateStatement::SQLBrowseConnectW(SQLWCHAR* inConnectionString,
                                                                  SQLSMALLINT stringLength1,
                                                                  SQLWCHAR* outConnectionString,
                                                                  SQLSMALLINT bufferLength,
                                                                  SQLSMALLINT* stringLength2Ptr) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateStatement::SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1,
                                                            SQLWCHAR* userName, SQLSMALLINT nameLength2,
                                                            SQLWCHAR* authentication,
                                                            SQLSMALLINT nameLength3) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateStatement::SQLDriverConnectW(
    SQLHWND windowHandle, SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
    SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr,
    SQLUSMALLINT driverCompletion) {
    throw ODBCInternalException(u"NotBuilt");
}

ConnectionStateResult ConnectionStateStatement::ExecuteCatalogFunction(
    Statement& statement, int32_t catalogFunctionId, std::vector<Support::Variant>& arguments) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<ConnectionState> ConnectionStateStatement::LeaveIfIdle() {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
