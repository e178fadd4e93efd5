#include "ODBC/ConnectionStateStatement.h"

#include <sql.h>

#include "ODBC/Connection.h"
#include "ODBC/ConnectionState5.h"
#include "ODBC/Statement.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

using Support::AutoPtr;

namespace {

constexpr Support::DiagState kConnectionStateStatementConnectionInUse =
    static_cast<Support::DiagState>(22);  // 08002
constexpr Support::DiagState kConnectionStateStatementInvalidTransactionType =
    static_cast<Support::DiagState>(72);  // HY012

[[noreturn]] void ThrowAlreadyConnected() {
    throw Support::ErrorException(kConnectionStateStatementConnectionInUse, Support::ODBC_COMPONENT_ID,
                                  u"ConnAlreadyEst");
}

}  // namespace

ConnectionStateResult ConnectionStateStatement::SQLBrowseConnectW(SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                                                  SQLSMALLINT, SQLSMALLINT*) {
    ThrowAlreadyConnected();
}

ConnectionStateResult ConnectionStateStatement::SQLConnectW(SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT,
                                                            SQLWCHAR*, SQLSMALLINT) {
    ThrowAlreadyConnected();
}

ConnectionStateResult ConnectionStateStatement::SQLDriverConnectW(SQLHWND, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                                                  SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT) {
    ThrowAlreadyConnected();
}

ConnectionStateResult ConnectionStateStatement::ExecuteCatalogFunction(
    Statement& statement, int32_t catalogFunctionId, std::vector<Support::Variant>& arguments) {
    LogEntrance("ConnectionStateStatement", "ExecuteCatalogFunction");
    return Stay(InTransaction(
        statement, [&] { return statement.ExecuteCatalogFunction(catalogFunctionId, arguments); }));
}

bool ConnectionStateStatement::BeginTransactionFor(Statement& statement) {
    return m_connection.BeginTransaction(&statement);
}

AutoPtr<ConnectionState> ConnectionStateStatement::LeaveIfIdle() {
    if (m_connection.IsAutoCommit() && !m_connection.HasOpenCursors()) {
        return AutoPtr<ConnectionState>(new ConnectionState5(m_connection));
    }
    return nullptr;
}

void ConnectionStateStatement::EndTransaction(SQLSMALLINT completionType) {
    if (completionType == SQL_COMMIT) {
        m_connection.Commit(0);
    } else if (completionType == SQL_ROLLBACK) {
        m_connection.Rollback(0);
    } else {
        throw Support::ErrorException(kConnectionStateStatementInvalidTransactionType,
                                      Support::ODBC_COMPONENT_ID, u"InvalidTransType");
    }
}

}  // namespace Orvex::ODBC
