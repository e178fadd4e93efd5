// Driver: the one process-wide object of the ODBC layer: start-up, the handle registries and the
// environments.
#pragma once

#include <sql.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "DSI/EventHandler.h"
#include "ODBC/HandleGenerator.h"
#include "ODBC/HandleMap.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::DSI {
class IDriver;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class CredentialFactoryProvider;
class ErrorException;
class ILogger;
class Platform;
class TypedDataFactoryProvider;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class Connection;
class Descriptor;
class DiagManager;
class Environment;
class Statement;

class Driver {
public:
    // Never throws: a failed start-up leaves the Driver uninitialised and the next call tries again.
    static Driver& GetInstance();

    Driver();
    ~Driver();

    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    bool IsInitialized() const { return m_isInitialized.load(std::memory_order_acquire); }
    // Null until start-up obtained it from the data store.
    Support::ILogger* GetLog() const { return m_log.load(std::memory_order_acquire); }
    static DSI::EventHandler GetEventHandler();

    void LogVersions(DSI::IDriver& dataStoreDriver);

    SQLRETURN CreateEnvironment(SQLHANDLE* out_handle);
    SQLRETURN FreeEnvironment(SQLHANDLE handle);

    // The lookups never throw; an unregistered value gives null.
    Environment* GetEnvironment(SQLHANDLE handle);
    Connection* GetConnection(SQLHANDLE handle);
    Statement* GetStatement(SQLHANDLE handle);
    Descriptor* GetDescriptor(SQLHANDLE handle);
    Descriptor* GetAppDescriptor(SQLHANDLE handle);
    // Null for a handle type outside 1 to 4 or an unregistered handle.
    DiagManager* GetDiagManager(SQLSMALLINT handleType, SQLHANDLE handle);

    SQLHANDLE RegisterEnvironment(Environment* environment);
    SQLHANDLE RegisterConnection(Connection* connection);
    // Statements and descriptors need their handle while they are built, so they draw it first.
    SQLHANDLE GenerateStatementHandle();
    SQLHANDLE GenerateDescriptorHandle();
    void RegisterStatement(SQLHANDLE handle, Statement* statement);
    void RegisterImplDescriptor(SQLHANDLE handle, Descriptor* descriptor);
    void RegisterAppDescriptor(SQLHANDLE handle, Descriptor* descriptor);

    void UnregisterEnvironment(SQLHANDLE handle);
    void UnregisterConnection(SQLHANDLE handle);
    void UnregisterStatement(SQLHANDLE handle);
    void UnregisterImplDescriptor(SQLHANDLE handle);
    void UnregisterAppDescriptor(SQLHANDLE handle);

private:
    void Initialize();
    void InitializeEncodings();
    void ReportEncodingFallback(Support::ErrorException& exception);
    // The database encodings and the text switches of the Support conversions.
    void InitializeDataStoreSettings();
    void LogEncodings();
    void DestroyEnvironments();
    void LogCreateEnvironmentFailure(const Support::ErrorException& exception);
    void InstallSupportFactories(Support::TypedDataFactoryProvider& factories);
    void DestroySupportFactories();
    void TraceFunction(const char* function);

    Support::AutoPtr<Support::Platform> m_platform;
    Support::CriticalSection m_lock;
    std::atomic<Support::ILogger*> m_log{nullptr};
    HandleGenerator m_handleGenerator;
    HandleMap<Statement> m_statements;
    HandleMap<Connection> m_connections;
    HandleMap<Environment> m_environments;
    HandleMap<Descriptor> m_implDescriptors;
    HandleMap<Descriptor> m_appDescriptors;
    std::vector<Environment*> m_environmentList;
    std::atomic<bool> m_isInitialized{false};
    bool m_hasEncodingWarning = false;
    Support::AutoPtr<DSI::IDriver> m_dataStoreDriver;
    Support::AutoPtr<Support::CredentialFactoryProvider> m_credentialFactoryProvider;
};

}  // namespace Orvex::ODBC
