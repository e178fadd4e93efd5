#include "ODBC/Driver.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <new>
#include <string>

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "ODBC/CatalogFunctionRegistry.h"
#include "ODBC/Connection.h"
#include "ODBC/CreateDataStoreDriver.h"
#include "ODBC/Descriptor.h"
#include "ODBC/DiagManager.h"
#include "ODBC/Environment.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingType.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Platform.h"
#include "Support/SQLState.h"
#include "Support/Security/CredentialFactoryProvider.h"
#include "Support/StartupInitException.h"
#include "Support/StartupTrace.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextSwitches.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericTextSwitches.h"
#include "Support/TypedDataWrapper/FormatIntervalLeadingField.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeUtilities.h"
#include "Support/TypedDataWrapper/TypedDataFactoryProvider.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kDriverNamespace = "Orvex::ODBC";
constexpr const char* kDriverClass = "Driver";

// The layer's own version, printed in the start-up log.
constexpr int kVersion[4] = {1, 0, 0, 1};

std::atomic<DSI::EventHandler> g_eventHandler{nullptr};

HandleValue DriverToValue(SQLHANDLE handle) {
    return static_cast<HandleValue>(reinterpret_cast<uintptr_t>(handle));
}

SQLHANDLE DriverToHandle(HandleValue value) {
    return reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(value));
}

}  // namespace

Driver& Driver::GetInstance() {
    // Built by the first exported call, after every static object of the library: so it is destroyed
    // before any of them when the library is unloaded, and its teardown finds them all intact.
    static Driver driver;
    if (!driver.IsInitialized()) {
        Support::CriticalSectionLock lock(driver.m_lock);
        if (!driver.IsInitialized()) {
            driver.Initialize();
        }
    }
    return driver;
}

Driver::Driver()
    : m_platform(new Support::Platform(false)),
      m_statements(m_handleGenerator),
      m_connections(m_handleGenerator),
      m_environments(m_handleGenerator),
      m_implDescriptors(m_handleGenerator),
      m_appDescriptors(m_handleGenerator) {
    Support::s_platform = m_platform.get();
    // Statics that the teardown still reaches (through the environments it destroys) must be built
    // before this object is complete, so that they are destroyed after it.
    CatalogFunctionRegistry::GetInstance();
    Support::SqlConverterFactory::GetInstance();
    Support::SqlDataFactory::GetInstance();
    Support::SqlDataTypeUtilities::GetInstance();
    Support::SqlTypeMetadataFactory::GetInstance();
    Support::SqlTypeUtilities::GetInstance();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

Driver::~Driver() {
    try {
        if (m_dataStoreDriver) {
            m_dataStoreDriver->SetUnloading();
        }
        g_eventHandler.store(nullptr, std::memory_order_release);
        DestroyEnvironments();
        DSI::SetDSIDriver(nullptr, nullptr);
        m_log.store(nullptr, std::memory_order_release);
        m_dataStoreDriver.reset();
        Support::OrvexSettingReader::Destroy();
        Support::SqlCDataPool::DeleteInstance();
        DestroySupportFactories();
        m_credentialFactoryProvider.reset();
        m_platform.reset();
    } catch (...) {
        // The process is unloading the library: nothing is left to report to.
    }
}

DSI::EventHandler Driver::GetEventHandler() {
    return g_eventHandler.load(std::memory_order_acquire);
}

void Driver::TraceFunction(const char* function) {
    Support::ILogger* log = GetLog();
    if (log != nullptr && log->GetLogLevel() >= Support::LOG_TRACE) {
        log->LogFunctionEntrance(kDriverNamespace, kDriverClass, function);
    }
}

void Driver::Initialize() {
    try {
        // The data store's factory may move the reader to its own key before anything is read.
        Support::OrvexSettingReader::Initialize(Support::orvex_wstring(u"Orvex"),
                                                Support::orvex_wstring(u"Driver"));
        void* module = nullptr;
        Support::AutoPtr<DSI::IDriver> dataStoreDriver = CreateDataStoreDriver(module);
        Support::SetTraceToStdErr(Support::OrvexSettingReader::GetTraceToStdErr());
        g_eventHandler.store(dataStoreDriver->GetEventHandler(), std::memory_order_release);
        DSI::SetDSIDriver(dataStoreDriver.get(), module);
        // The previous attempt's data store driver is released only once the new one is published.
        m_dataStoreDriver = std::move(dataStoreDriver);
        m_log.store(m_dataStoreDriver->GetDriverLog(), std::memory_order_release);
        InitializeEncodings();
        LogVersions(*m_dataStoreDriver);
        m_credentialFactoryProvider.reset(new Support::CredentialFactoryProvider());
        Support::AutoPtr<Support::TypedDataFactoryProvider> factories;
        m_dataStoreDriver->CreateSupportFactories(factories);
        if (factories) {
            InstallSupportFactories(*factories);
        }
        // Inside the guard as well: every exported call starts here, and nothing may leave one.
        InitializeDataStoreSettings();
    } catch (Support::ErrorException& exception) {
        Support::SetTraceToStdErr(true);
        // No message file is loaded yet: a store that cannot be read is told with its reason.
        const bool unreadableStore =
            exception.GetMessageKeyOrText() == Support::orvex_wstring(u"RegKeyNotFound") &&
            !exception.GetMessageParams().empty();
        Support::TraceToStdErr(
            "[ODBC] Driver initialization error: " +
            (unreadableStore ? "The driver-wide settings cannot be read: " +
                                   exception.GetMessageParams().front().GetAsEncodedString(Support::ENC_UTF8)
                             : exception.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8)));
        return;
    } catch (...) {
        Support::SetTraceToStdErr(true);
        return;
    }
    m_isInitialized.store(true, std::memory_order_release);
    try {
        LogEncodings();
    } catch (...) {
        // The lines are informative only; the driver is up.
    }
}

void Driver::InitializeEncodings() {
    // An illegal setting falls back to its default and is reported on every new environment as a
    // warning: failing the environment would leave the application with no usable handle at all.
    try {
        Support::orvex_wstring::SetDriverManagerEncoding(
            Support::OrvexSettingReader::GetDriverManagerEncoding());
    } catch (Support::StartupInitException& exception) {
        ReportEncodingFallback(exception);
        Support::orvex_wstring::SetDriverManagerEncoding(Support::ENC_UTF16_LE);
    }
    try {
        Support::orvex_wstring::InitializeAnsiEncoding(Support::OrvexSettingReader::GetAppCharEncoding());
    } catch (Support::StartupInitException& exception) {
        ReportEncodingFallback(exception);
        Support::orvex_wstring::InitializeAnsiEncoding(Support::ENC_DETECT);
    }
}

void Driver::ReportEncodingFallback(Support::ErrorException& exception) {
    Support::SetTraceToStdErr(true);
    Support::TraceToStdErr("[ODBC] Driver initialization error: " +
                           exception.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8));
    m_hasEncodingWarning = true;
}

void Driver::InitializeDataStoreSettings() {
    DSI::IDriver& store = *m_dataStoreDriver;
    Support::orvex_wstring::SetDatabaseWCharEncoding(
        static_cast<Support::EncodingType>(store.GetProperty(15)->GetInt16Value()));
    Support::orvex_wstring::SetDatabaseCharEncoding(
        static_cast<Support::EncodingType>(store.GetProperty(14)->GetInt16Value()));
    // The data store's choices of how numbers, intervals, times and timestamps read as text.
    const auto isOn = [&store](int32_t key) { return store.GetProperty(key)->GetUInt32Value() == 1; };
    Support::SetExactNumericSwitchesFromProperties(store.GetProperty(17)->GetUInt32Value(),
                                                   store.GetProperty(27)->GetUInt32Value());
    Support::SetIntervalLeadingZeroPadding(isOn(21));
    Support::SetTimestampZeroFractionWritten(isOn(25));
    Support::SetTimeZeroFractionWritten(isOn(26));
}

void Driver::LogEncodings() {
    Support::ILogger* log = GetLog();
    if (log == nullptr || log->GetLogLevel() < Support::LOG_INFO) {
        return;
    }
    log->LogInfo(kDriverNamespace, kDriverClass, "Initialize", "Database CHAR Encoding: %s",
                 Support::GetEncodingName(Support::orvex_wstring::GetDatabaseCharEncoding()));
    log->LogInfo(kDriverNamespace, kDriverClass, "Initialize", "Database WCHAR Encoding: %s",
                 Support::GetEncodingName(Support::orvex_wstring::GetDatabaseWCharEncoding()));
    log->LogInfo(kDriverNamespace, kDriverClass, "Initialize", "ANSI CHAR Encoding: %s",
                 Support::GetEncodingName(Support::orvex_wstring::GetAnsiEncoding()));
    log->LogInfo(kDriverNamespace, kDriverClass, "Initialize", "Driver Manager WCHAR Encoding: %s",
                 Support::GetEncodingName(Support::orvex_wstring::GetDriverManagerEncoding()));
}

void Driver::LogVersions(DSI::IDriver& dataStoreDriver) {
    Support::ILogger* log = GetLog();
    if (log == nullptr) {
        return;
    }
    const Support::LogLevel previous = log->GetLogLevel();
    if (previous == Support::LOG_OFF) {
        return;
    }
    // Raised for the two lines so that they appear whenever logging is on at all.
    log->SetLogLevel(Support::LOG_INFO);
    log->LogInfo(kDriverNamespace, kDriverClass, "LogVersions", "SDK Version: %02d.%02d.%02d.%02d",
                 kVersion[0], kVersion[1], kVersion[2], kVersion[3]);
    try {
        const std::string version =
            dataStoreDriver.GetProperty(5)->GetWStringValue()->GetAsEncodedString(Support::ENC_UTF8);
        log->LogInfo(kDriverNamespace, kDriverClass, "LogVersions", "DSII Version: %s", version.c_str());
    } catch (...) {
        log->SetLogLevel(previous);
        throw;
    }
    log->SetLogLevel(previous);
}

void Driver::InstallSupportFactories(Support::TypedDataFactoryProvider& factories) {
    Support::SqlConverterFactory::InstallInstance(factories.CreateSqlConverterFactory());
    Support::SqlDataFactory::InstallInstance(factories.CreateSqlDataFactory());
    Support::SqlDataTypeUtilities::InstallInstance(factories.CreateSqlDataTypeUtilities());
    Support::SqlTypeMetadataFactory::InstallInstance(factories.CreateSqlTypeMetadataFactory());
    Support::SqlTypeUtilities::InstallInstance(factories.CreateSqlTypeUtilities());
}

void Driver::DestroySupportFactories() {
    Support::SqlConverterFactory::InstallInstance(nullptr);
    Support::SqlDataFactory::InstallInstance(nullptr);
    Support::SqlDataTypeUtilities::InstallInstance(nullptr);
    Support::SqlTypeMetadataFactory::InstallInstance(nullptr);
    Support::SqlTypeUtilities::InstallInstance(nullptr);
}

SQLRETURN Driver::CreateEnvironment(SQLHANDLE* out_handle) {
    TraceFunction("CreateEnvironment");
    Support::CriticalSectionLock lock(m_lock);
    try {
        // Refused rather than written through: the application would never see its handle.
        if (out_handle == nullptr) {
            return SQL_ERROR;
        }
        Support::AutoPtr<Environment> environment(new Environment(DSI::GetDSIDriver()->CreateEnvironment()));
        environment->GetDataStoreEnvironment().RegisterWarningListener(&environment->GetDiagManager());
        m_environmentList.push_back(environment.get());
        Environment* created = environment.release();
        try {
            *out_handle = RegisterEnvironment(created);
        } catch (...) {
            m_environmentList.pop_back();
            delete created;
            throw;
        }
        if (m_hasEncodingWarning) {
            // The environment works with the encodings' defaults. The record says that a setting was
            // ignored, but the call answers SQL_SUCCESS: unixODBC takes any other answer to an
            // environment allocation as a failure and would leave the driver unusable.
            created->GetDiagManager().Clear();
            created->GetDiagManager().PostWarning(
                Support::SQLState("01000"), 1, Support::orvex_wstring(u"DriverConfigurationWarningEncoding"),
                -1, -1);
        }
        return SQL_SUCCESS;
    } catch (Support::ErrorException& exception) {
        LogCreateEnvironmentFailure(exception);
    } catch (std::bad_alloc&) {
        LogCreateEnvironmentFailure(Support::ErrorException(static_cast<Support::DiagState>(64), 1,
                                                            Support::orvex_wstring(u"MemAllocErr")));
    } catch (...) {
        LogCreateEnvironmentFailure(
            Support::ErrorException(Support::DIAG_GENERAL_ERROR, 1, Support::orvex_wstring(u"GenErr")));
    }
    return SQL_ERROR;
}

void Driver::LogCreateEnvironmentFailure(const Support::ErrorException& exception) {
    try {
        if (Support::ILogger* log = GetLog()) {
            log->LogErrorException(kDriverNamespace, kDriverClass, "CreateEnvironment", exception);
        }
    } catch (...) {
        // Logging is best effort; the caller already answers SQL_ERROR.
    }
}

SQLRETURN Driver::FreeEnvironment(SQLHANDLE handle) {
    TraceFunction("FreeEnvironment");
    Support::CriticalSectionLock lock(m_lock);
    Environment* environment = GetEnvironment(handle);
    if (environment == nullptr) {
        return SQL_INVALID_HANDLE;
    }
    const auto found = std::find(m_environmentList.begin(), m_environmentList.end(), environment);
    if (found != m_environmentList.end()) {
        m_environmentList.erase(found);
    }
    UnregisterEnvironment(handle);
    delete environment;
    return SQL_SUCCESS;
}

void Driver::DestroyEnvironments() {
    Support::CriticalSectionLock lock(m_lock);
    for (Environment* environment : m_environmentList) {
        delete environment;
    }
    m_environmentList.clear();
}

Environment* Driver::GetEnvironment(SQLHANDLE handle) {
    TraceFunction("GetEnvironment");
    return m_environments.Lookup(DriverToValue(handle));
}

Connection* Driver::GetConnection(SQLHANDLE handle) {
    return m_connections.Lookup(DriverToValue(handle));
}

Statement* Driver::GetStatement(SQLHANDLE handle) {
    return m_statements.Lookup(DriverToValue(handle));
}

Descriptor* Driver::GetDescriptor(SQLHANDLE handle) {
    TraceFunction("GetDescriptor");
    if (Descriptor* found = m_implDescriptors.Lookup(DriverToValue(handle))) {
        return found;
    }
    return m_appDescriptors.Lookup(DriverToValue(handle));
}

Descriptor* Driver::GetAppDescriptor(SQLHANDLE handle) {
    TraceFunction("GetAppDescriptor");
    return m_appDescriptors.Lookup(DriverToValue(handle));
}

DiagManager* Driver::GetDiagManager(SQLSMALLINT handleType, SQLHANDLE handle) {
    switch (handleType) {
    case SQL_HANDLE_ENV:
        if (Environment* environment = m_environments.Lookup(DriverToValue(handle))) {
            return &environment->GetDiagManager();
        }
        return nullptr;
    case SQL_HANDLE_DBC:
        if (Connection* connection = GetConnection(handle)) {
            return &connection->GetDiagManager();
        }
        return nullptr;
    case SQL_HANDLE_STMT:
        if (Statement* statement = GetStatement(handle)) {
            return &statement->GetDiagManager();
        }
        return nullptr;
    case SQL_HANDLE_DESC:
        if (Descriptor* descriptor = GetDescriptor(handle)) {
            return &descriptor->GetDiagManager();
        }
        return nullptr;
    default:
        return nullptr;
    }
}

SQLHANDLE Driver::RegisterEnvironment(Environment* environment) {
    TraceFunction("RegisterEnvironment");
    return DriverToHandle(m_environments.Register(environment));
}

SQLHANDLE Driver::RegisterConnection(Connection* connection) {
    TraceFunction("RegisterConnection");
    return DriverToHandle(m_connections.Register(connection));
}

SQLHANDLE Driver::GenerateStatementHandle() {
    return DriverToHandle(m_statements.GenerateHandle());
}

SQLHANDLE Driver::GenerateDescriptorHandle() {
    return DriverToHandle(m_implDescriptors.GenerateHandle());
}

void Driver::RegisterStatement(SQLHANDLE handle, Statement* statement) {
    TraceFunction("RegisterStatement");
    m_statements.RegisterWithHandle(DriverToValue(handle), statement);
}

void Driver::RegisterImplDescriptor(SQLHANDLE handle, Descriptor* descriptor) {
    TraceFunction("RegisterImplDescriptor");
    m_implDescriptors.RegisterWithHandle(DriverToValue(handle), descriptor);
}

void Driver::RegisterAppDescriptor(SQLHANDLE handle, Descriptor* descriptor) {
    TraceFunction("RegisterAppDescriptor");
    m_appDescriptors.RegisterWithHandle(DriverToValue(handle), descriptor);
}

void Driver::UnregisterEnvironment(SQLHANDLE handle) {
    TraceFunction("UnregisterEnvironment");
    m_environments.Unregister(DriverToValue(handle));
}

void Driver::UnregisterConnection(SQLHANDLE handle) {
    TraceFunction("UnregisterConnection");
    m_connections.Unregister(DriverToValue(handle));
}

void Driver::UnregisterStatement(SQLHANDLE handle) {
    TraceFunction("UnregisterStatement");
    m_statements.Unregister(DriverToValue(handle));
}

void Driver::UnregisterImplDescriptor(SQLHANDLE handle) {
    TraceFunction("UnregisterImplDescriptor");
    m_implDescriptors.Unregister(DriverToValue(handle));
}

void Driver::UnregisterAppDescriptor(SQLHANDLE handle) {
    TraceFunction("UnregisterAppDescriptor");
    m_appDescriptors.Unregister(DriverToValue(handle));
}

}  // namespace Orvex::ODBC
