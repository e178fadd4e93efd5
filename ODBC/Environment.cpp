#include "ODBC/Environment.h"

#include "DSI/IEnvironment.h"
#include "ODBC/Connection.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/EnvironmentState.h"
#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

Environment::Environment(Support::AutoPtr<DSI::IEnvironment> dataStoreEnvironment)
    : m_dataStoreEnvironment(std::move(dataStoreEnvironment)), m_diagnostics(nullptr, u"", u"") {}

Environment::~Environment() = default;

SQLRETURN Environment::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                      SQLHANDLE* outputHandle) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Environment::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT completionType) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Environment::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Environment::SQLGetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Environment::SQLSetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::IMessageSource* Environment::GetMessageSource() {
    throw ODBCInternalException(u"NotBuilt");
}

void Environment::AddConnection(Support::AutoPtr<Connection> connection) {
    throw ODBCInternalException(u"NotBuilt");
}

void Environment::RemoveConnection(Connection* connection) {
    throw ODBCInternalException(u"NotBuilt");
}

void Environment::RegisterTransaction(Connection& connection) {
    throw ODBCInternalException(u"NotBuilt");
}

void Environment::UnregisterTransaction() {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Environment::CommitAllConnections(SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Environment::RollbackAllConnections(SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

SQLRETURN Environment::EndAllConnections(SQLHANDLE handle, SQLSMALLINT completionType) {
    throw ODBCInternalException(u"NotBuilt");
}

void Environment::PostFailure(const char* method) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
