// ConnectionStateStatement: the base of the connected states with statements, which keep the
// transaction bookkeeping in step with the autocommit mode.
#pragma once

#include <sql.h>

#include "ODBC/ConnectionState.h"

namespace Orvex::ODBC {

class ConnectionStateStatement : public ConnectionState {
public:
    using ConnectionState::ConnectionState;

    ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
                                            SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength,
                                            SQLSMALLINT* stringLength2Ptr) override;
    ConnectionStateResult SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1, SQLWCHAR* userName,
                                      SQLSMALLINT nameLength2, SQLWCHAR* authentication,
                                      SQLSMALLINT nameLength3) override;
    ConnectionStateResult SQLDriverConnectW(SQLHWND windowHandle, SQLWCHAR* inConnectionString,
                                            SQLSMALLINT stringLength1, SQLWCHAR* outConnectionString,
                                            SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr,
                                            SQLUSMALLINT driverCompletion) override;
    // Opens a transaction first in manual-commit mode.
    ConnectionStateResult ExecuteCatalogFunction(Statement& statement, int32_t catalogFunctionId,
                                                 std::vector<Support::Variant>& arguments) override;

protected:
    // ConnectionState5 when autocommit is on and no statement has an open cursor, else none.
    Support::AutoPtr<ConnectionState> LeaveIfIdle();
    // Commits or rolls back as completionType says; throws "InvalidTransType" (HY012) for another value.
    void EndTransaction(SQLSMALLINT completionType);
    // call() once the statement's transaction is open (manual-commit mode opens one); SQL_ERROR, the
    // call not made, when it cannot be opened.
    template <class Call>
    SQLRETURN InTransaction(Statement& statement, Call&& call) {
        return BeginTransactionFor(statement) ? call() : SQLRETURN{SQL_ERROR};
    }

private:
    bool BeginTransactionFor(Statement& statement);
};

}  // namespace Orvex::ODBC
