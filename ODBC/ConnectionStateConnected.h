// ConnectionStateConnected: the base of the states that have a connection (or a browse-connect
// dialogue) and no statements: connecting again is refused, statement calls answer SQL_INVALID_HANDLE.
#pragma once

#include "ODBC/ConnectionState.h"

namespace Orvex::ODBC {

class ConnectionStateConnected : public ConnectionState {
public:
    using ConnectionState::ConnectionState;

    ConnectionStateResult SQLCancel(Statement& statement) override;
    ConnectionStateResult SQLCloseCursor(Statement& statement) override;
    ConnectionStateResult SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1, SQLWCHAR* userName,
                                      SQLSMALLINT nameLength2, SQLWCHAR* authentication,
                                      SQLSMALLINT nameLength3) override;
    ConnectionStateResult SQLDriverConnectW(SQLHWND windowHandle, SQLWCHAR* inConnectionString,
                                            SQLSMALLINT stringLength1, SQLWCHAR* outConnectionString,
                                            SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr,
                                            SQLUSMALLINT driverCompletion) override;
    ConnectionStateResult SQLFreeStmt(Statement& statement, SQLUSMALLINT option) override;
    ConnectionStateResult SQLMoreResults(Statement& statement) override;
    ConnectionStateResult SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                      SQLINTEGER textLength) override;
    ConnectionStateResult ExecuteCatalogFunction(Statement& statement, int32_t catalogFunctionId,
                                                 std::vector<Support::Variant>& arguments) override;
};

}  // namespace Orvex::ODBC
