#include "ODBC/Connection.h"

#include "DSI/IConnection.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/ConnectionState.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/Security/ICredentials.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

Connection::Connection(Environment& environment, Support::AutoPtr<DSI::IConnection> dataStoreConnection,
                       Support::AutoPtr<Support::ICredentials> credentials)
    : m_dataStoreConnection(std::move(dataStoreConnection)),
      m_diagnostics(nullptr, u"", u""),
      m_environment(environment),
      m_credentials(std::move(credentials)) {}

Connection::~Connection() = default;

int32_t Connection::NotifyCommit(uint8_t) {
    throw ODBCInternalException(u"NotBuilt");
}

int32_t Connection::NotifyRollback(uint8_t) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle, SQLHANDLE* outputHandle) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLBrowseConnectW(SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
                                        SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength,
                                        SQLSMALLINT* stringLength2Ptr) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLCancel(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLCloseCursor(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1, SQLWCHAR* userName,
                                  SQLSMALLINT nameLength2, SQLWCHAR* authentication,
                                  SQLSMALLINT nameLength3) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLDisconnect(SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLDriverConnectW(SQLHWND windowHandle, SQLWCHAR* inConnectionString,
                                        SQLSMALLINT stringLength1, SQLWCHAR* outConnectionString,
                                        SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr,
                                        SQLUSMALLINT driverCompletion) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT completionType) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLExecute(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText, SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLFreeStmt(Statement& statement, SQLUSMALLINT option) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                        SQLINTEGER* stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER infoValue, SQLSMALLINT bufferLength,
                                  SQLSMALLINT* stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLMoreResults(Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLNativeSqlW(SQLWCHAR* inStatementText, SQLINTEGER textLength1,
                                    SQLWCHAR* outStatementText, SQLINTEGER bufferLength,
                                    SQLINTEGER* textLength2Ptr) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLPrepareW(Statement& statement, SQLWCHAR* statementText, SQLINTEGER textLength) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::ExecuteCatalogFunction(Statement& statement, int32_t catalogFunctionId,
                                             std::vector<Support::Variant>& arguments) {
    throw ODBCInternalException(u"NotBuilt");
}

bool Connection::IsAutoCommit() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::SetAutoCommit(bool isAutoCommit) {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::UpdateAutoCommit() {
    throw ODBCInternalException(u"NotBuilt");
}

bool Connection::IsInTransaction() {
    throw ODBCInternalException(u"NotBuilt");
}

bool Connection::SupportsTransactions() {
    throw ODBCInternalException(u"NotBuilt");
}

bool Connection::IsConnected() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::SetManualCommitPending(bool isPending) {
    throw ODBCInternalException(u"NotBuilt");
}

bool Connection::BeginTransaction(Statement* statement) {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::Commit(uint8_t endArgument) {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::Rollback(uint8_t endArgument) {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::EndStatementTransactions() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::NotifyBeginTransaction() {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AttributeData* Connection::GetInfoValue(SQLUSMALLINT infoType) {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::SetCursorNameForStatement(const Support::orvex_wstring& name, Statement& statement) {
    throw ODBCInternalException(u"NotBuilt");
}

bool Connection::HasOpenCursors() {
    throw ODBCInternalException(u"NotBuilt");
}

bool Connection::HasStatements() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::RemoveStatement(Statement* statement) {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::DeleteAllStatements() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::RemoveAppDescriptor(Descriptor* descriptor) {
    throw ODBCInternalException(u"NotBuilt");
}

std::vector<Descriptor*> Connection::GetAppDescriptors() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::CloseOpenCursors() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::UpdateLocale() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::InstallState(Support::AutoPtr<ConnectionState> next) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::FinishResult(SQLRETURN result) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Connection::HandleFailure(const char* method) {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::RunPostConnect(SQLRETURN result, bool updateLocale) {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::ApplyPendingManualCommit() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::AddDataSourceNameInfo() {
    throw ODBCInternalException(u"NotBuilt");
}

void Connection::PlaceInfoValues() {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
