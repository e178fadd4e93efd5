#include "ODBC/ConnectionStateConnected.h"

#include "Support/ErrorException.h"

namespace Orvex::ODBC {

namespace {

constexpr Support::DiagState kConnectionStateConnectedConnectionInUse =
    static_cast<Support::DiagState>(22);  // 08002
constexpr Support::DiagState kConnectionStateConnectedFunctionSequenceError =
    static_cast<Support::DiagState>(70);  // HY010

}  // namespace

ConnectionStateResult ConnectionStateConnected::SQLCancel(Statement&) {
    LogEntrance("ConnectionStateConnected", "SQLCancel");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateConnected::SQLCloseCursor(Statement&) {
    LogEntrance("ConnectionStateConnected", "SQLCloseCursor");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateConnected::SQLConnectW(SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT,
                                                            SQLWCHAR*, SQLSMALLINT) {
    LogEntrance("ConnectionStateConnected", "SQLConnectW");
    throw Support::ErrorException(kConnectionStateConnectedConnectionInUse, Support::ODBC_COMPONENT_ID,
                                  u"ConnAlreadyEst");
}

ConnectionStateResult ConnectionStateConnected::SQLDriverConnectW(SQLHWND, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                                                  SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT) {
    LogEntrance("ConnectionStateConnected", "SQLDriverConnectW");
    throw Support::ErrorException(kConnectionStateConnectedConnectionInUse, Support::ODBC_COMPONENT_ID,
                                  u"ConnAlreadyEst");
}

ConnectionStateResult ConnectionStateConnected::SQLFreeStmt(Statement&, SQLUSMALLINT) {
    LogEntrance("ConnectionStateConnected", "SQLFreeStmt");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateConnected::SQLMoreResults(Statement&) {
    LogEntrance("ConnectionStateConnected", "SQLMoreResults");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateConnected::SQLPrepareW(Statement&, SQLWCHAR*, SQLINTEGER) {
    LogEntrance("ConnectionStateConnected", "SQLPrepareW");
    return InvalidHandle();
}

ConnectionStateResult ConnectionStateConnected::ExecuteCatalogFunction(Statement&, int32_t,
                                                                       std::vector<Support::Variant>&) {
    LogEntrance("ConnectionStateConnected", "ExecuteCatalogFunction");
    throw Support::ErrorException(kConnectionStateConnectedFunctionSequenceError, Support::ODBC_COMPONENT_ID,
                                  u"FuncSeqErr");
}

}  // namespace Orvex::ODBC
