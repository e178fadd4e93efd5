// ConnectionStateAllocated: the base of the state in which the connection is not connected; no
// statement can exist, so statement calls answer SQL_INVALID_HANDLE.
#pragma once

#include "ODBC/ConnectionState.h"

namespace Orvex::ODBC {

class ConnectionStateAllocated : public ConnectionState {
public:
    using ConnectionState::ConnectionState;

    ConnectionStateResult SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                         SQLHANDLE* outputHandle) override;
    ConnectionStateResult SQLCancel(Statement& statement) override;
    ConnectionStateResult SQLCloseCursor(Statement& statement) override;
    ConnectionStateResult SQLDisconnect() override;
    ConnectionStateResult SQLFreeStmt(Statement& statement, SQLUSMALLINT option) override;
    ConnectionStateResult SQLMoreResults(Statement& statement) override;
    ConnectionStateResult SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                      SQLINTEGER textLength) override;
    ConnectionStateResult ExecuteCatalogFunction(Statement& statement, int32_t catalogFunctionId,
                                                 std::vector<Support::Variant>& arguments) override;
};

}  // namespace Orvex::ODBC
