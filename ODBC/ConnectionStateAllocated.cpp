#include "ODBC/ConnectionStateAllocated.h"

#include <sql.h>

#include "ODBC/ODBCInternalException.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

namespace {

constexpr Support::DiagState kConnectionStateAllocatedNoConnection =
    static_cast<Support::DiagState>(23);  // 08003
constexpr Support::DiagState kConnectionStateAllocatedFunctionSequenceError =
    static_cast<Support::DiagState>(70);  // HY010

}  // namespace

ConnectionStateResult ConnectionStateAllocated::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE,
                                                               SQLHANDLE*) {
    LogEntrance("ConnectionStateAllocated", "SQLAllocHandle");
    if (handleType == SQL_HANDLE_STMT || handleType == SQL_HANDLE_DESC) {
        throw Support::ErrorException(kConnectionStateAllocatedNoConnection, Support::ODBC_COMPONENT_ID,
                                      u"NoEstConn");
    }
    throw ODBCInternalException(u"AllocNonStmtDescInConn");
}

ConnectionStateResult ConnectionStateAllocated::SQLCancel(Statement&) {
    LogEntrance("ConnectionStateAllocated", "SQLCancel");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateAllocated::SQLCloseCursor(Statement&) {
    LogEntrance("ConnectionStateAllocated", "SQLCloseCursor");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateAllocated::SQLDisconnect() {
    LogEntrance("ConnectionStateAllocated", "SQLDisconnect");
    throw Support::ErrorException(kConnectionStateAllocatedNoConnection, Support::ODBC_COMPONENT_ID,
                                  u"NoEstConn");
}

ConnectionStateResult ConnectionStateAllocated::SQLFreeStmt(Statement&, SQLUSMALLINT) {
    LogEntrance("ConnectionStateAllocated", "SQLFreeStmt");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateAllocated::SQLMoreResults(Statement&) {
    LogEntrance("ConnectionStateAllocated", "SQLMoreResults");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateAllocated::SQLPrepareW(Statement&, SQLWCHAR*, SQLINTEGER) {
    LogEntrance("ConnectionStateAllocated", "SQLPrepareW");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateAllocated::ExecuteCatalogFunction(Statement&, int32_t,
                                                                       std::vector<Support::Variant>&) {
    LogEntrance("ConnectionStateAllocated", "ExecuteCatalogFunction");
    throw Support::ErrorException(kConnectionStateAllocatedFunctionSequenceError, Support::ODBC_COMPONENT_ID,
                                  u"FuncSeqErr");
}

}  // namespace Orvex::ODBC
