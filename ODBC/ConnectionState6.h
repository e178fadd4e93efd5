// ConnectionState6: a transaction is in progress, or in autocommit mode a cursor is open.
#pragma once

#include "ODBC/ConnectionStateStatement.h"

namespace Orvex::ODBC {

class ConnectionState6 : public ConnectionStateStatement {
public:
    using ConnectionStateStatement::ConnectionStateStatement;

    bool IsConnected() override { return true; }
    ConnectionStateResult SQLCancel(Statement& statement) override;
    ConnectionStateResult SQLCloseCursor(Statement& statement) override;
    ConnectionStateResult SQLDisconnect() override;
    ConnectionStateResult SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                     SQLSMALLINT completionType) override;
    ConnectionStateResult SQLExecute(Statement& statement) override;
    ConnectionStateResult SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                         SQLINTEGER textLength) override;
    Support::AutoPtr<ConnectionState> SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) override;
    ConnectionStateResult SQLFreeStmt(Statement& statement, SQLUSMALLINT option) override;
    ConnectionStateResult SQLMoreResults(Statement& statement) override;
    ConnectionStateResult SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                      SQLINTEGER textLength) override;
    Support::AutoPtr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                        SQLINTEGER stringLength) override;
    ConnectionStateResult ExecuteCatalogFunction(Statement& statement, int32_t catalogFunctionId,
                                                 std::vector<Support::Variant>& arguments) override;

private:
    ConnectionStateResult AfterExecution(SQLRETURN result);
};

}  // namespace Orvex::ODBC
