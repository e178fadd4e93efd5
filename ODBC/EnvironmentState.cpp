#include "ODBC/EnvironmentState.h"

#include <sql.h>
#include <sqlext.h>

#include "DSI/IConnection.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/Security/ICredentials.h"

namespace Orvex::ODBC {

using Support::AutoPtr;

namespace {

constexpr int32_t kCredentialsPropertyKey = 20;
constexpr Support::DiagState kEnvironmentStateInvalidNullPointer =
    static_cast<Support::DiagState>(69);  // HY009

// Bit 0 of data store driver property 20 asks for connections made with the process's own credentials.
bool WantsLocalCredentials(DSI::IDriver& driver) {
    const Support::AttributeData* flags = nullptr;
    try {
        flags = driver.GetProperty(kCredentialsPropertyKey);
    } catch (Support::ErrorException&) {
        return false;  // the driver does not hold the property
    }
    const uint32_t value = flags->GetType() == Support::ATTR_UINT32
                               ? flags->GetUInt32Value()
                               : static_cast<uint32_t>(flags->GetInt32Value());
    return (value & 1U) != 0;
}

}  // namespace

void EnvironmentState::SQLGetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength) {
    LogEntrance("EnvironmentState", "SQLGetEnvAttr");
    m_environment.GetAttributes().GetAttribute(attribute, value, bufferLength, stringLength);
}

void EnvironmentState::AllocateConnection(SQLSMALLINT handleType, SQLHANDLE* outputHandle) {
    if (handleType != SQL_HANDLE_DBC) {
        throw ODBCInternalException(u"AllocNonConnInEnv");
    }
    if (outputHandle == nullptr) {
        throw Support::ErrorException(kEnvironmentStateInvalidNullPointer, Support::ODBC_COMPONENT_ID,
                                      u"InvalidNullPtr");
    }
    DSI::IEnvironment& dataStoreEnvironment = m_environment.GetDataStoreEnvironment();
    AutoPtr<Support::ICredentials> credentials;
    DSI::IDriver* dataStoreDriver = dataStoreEnvironment.GetParentDriver();
    if (dataStoreDriver != nullptr && WantsLocalCredentials(*dataStoreDriver)) {
        AutoPtr<Support::ICredentialFactory> factory;
        dataStoreDriver->CreateCredentialFactory(factory);
        if (factory) {
            credentials = factory->GetLocalCredentials();
        }
    }
    AutoPtr<DSI::IConnection> dataStoreConnection = credentials
                                                        ? dataStoreEnvironment.CreateConnection(*credentials)
                                                        : dataStoreEnvironment.CreateConnection();
    AutoPtr<Connection> connection(
        new Connection(m_environment, std::move(dataStoreConnection), std::move(credentials)));
    Connection& added = *connection;
    m_environment.AddConnection(std::move(connection));
    try {
        added.GetDataStoreConnection().RegisterWarningListener(&added.GetDiagManager());
        added.SetHandle(Driver::GetInstance().RegisterConnection(&added));
        *outputHandle = added.GetHandle();
    } catch (...) {
        m_environment.RemoveConnection(&added);
        throw;
    }
}

void EnvironmentState::LogEntrance(const char* className, const char* functionName) {
    Support::ILogger* log = m_environment.GetLog();
    if (log != nullptr && log->GetLogLevel() > Support::LOG_DEBUG) {
        log->LogFunctionEntrance("Orvex::ODBC", className, functionName);
    }
}

}  // namespace Orvex::ODBC
