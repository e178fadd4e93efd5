#include "ODBC/Connection.h"

#include <algorithm>
#include <new>
#include <string_view>

#include <sql.h>
#include <sqlext.h>

#include "DSI/IConnection.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "ODBC/CatalogFunctionId.h"
#include "ODBC/CatalogFunctionRegistry.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/ConnectionPropertyMap.h"
#include "ODBC/ConnectionState2.h"
#include "ODBC/Descriptor.h"
#include "ODBC/Driver.h"
#include "ODBC/DriverInfoPropertyMap.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/EnvironmentPropertyKeys.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Security/ICredentials.h"

namespace Orvex::ODBC {

using Support::AttributeData;
using Support::AutoPtr;
using Support::CriticalSectionLock;
using Support::ErrorException;

namespace {

constexpr const char* kConnectionNamespace = "Orvex::ODBC";
constexpr const char* kConnectionClass = "Connection";
constexpr Support::DiagState kGeneralWarning = static_cast<Support::DiagState>(0);  // 01000
constexpr Support::DiagState kConnectionInvalidTransactionState =
    static_cast<Support::DiagState>(43);                                                      // 25000
constexpr Support::DiagState kInvalidCursorName = static_cast<Support::DiagState>(48);        // 34000
constexpr Support::DiagState kDuplicateCursorName = static_cast<Support::DiagState>(49);      // 3C000
constexpr Support::DiagState kConnectionOutOfMemory = static_cast<Support::DiagState>(64);    // HY001
constexpr Support::DiagState kConnectionNotSupported = static_cast<Support::DiagState>(101);  // HYC00
constexpr int32_t kGetDataExtensionsPropertyKey = 12;

// The information values the layer answers itself: they override every other source.
struct InfoValue {
    SQLUSMALLINT infoType;
    Support::AttributeDataType type;
    int64_t value;
};

constexpr InfoValue kInfoValues[] = {
    {SQL_SCROLL_OPTIONS, Support::ATTR_UINT32, SQL_SO_FORWARD_ONLY},
    {SQL_FETCH_DIRECTION, Support::ATTR_INT32, SQL_FD_FETCH_NEXT},
    {SQL_LOCK_TYPES, Support::ATTR_INT32, 2},
    {SQL_ODBC_API_CONFORMANCE, Support::ATTR_INT16, 2},
    {SQL_POS_OPERATIONS, Support::ATTR_INT32, 0},
    {SQL_POSITIONED_STATEMENTS, Support::ATTR_INT32, 0},
    {SQL_SCROLL_CONCURRENCY, Support::ATTR_INT32, 3},
    {SQL_STATIC_SENSITIVITY, Support::ATTR_INT32, 3},
    {SQL_ODBC_SAG_CLI_CONFORMANCE, Support::ATTR_INT16, 0},
};

AutoPtr<AttributeData> MakeInfoValue(const InfoValue& entry) {
    switch (entry.type) {
    case Support::ATTR_UINT32:
        return AttributeData::MakeNewUInt32(static_cast<uint32_t>(entry.value));
    case Support::ATTR_INT16:
        return AttributeData::MakeNewInt16(static_cast<int16_t>(entry.value));
    default:
        return AttributeData::MakeNewInt32(static_cast<int32_t>(entry.value));
    }
}

// Driver property 12 read as 1 means the data store serves any column in any order, in blocks.
uint32_t GetDataExtensions(DSI::IConnection& dataStoreConnection) {
    try {
        DSI::IEnvironment* environment = dataStoreConnection.GetParentEnvironment();
        DSI::IDriver* driver = environment != nullptr ? environment->GetParentDriver() : nullptr;
        if (driver != nullptr && driver->GetProperty(kGetDataExtensionsPropertyKey)->GetInt16Value() == 1) {
            return SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BLOCK | SQL_GD_BOUND;
        }
    } catch (ErrorException&) {
        // No such property: the restricted answer.
    }
    return SQL_GD_BLOCK;
}

SQLHANDLE ConnectionToHandle(HandleValue value) {
    return reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(value));
}

}  // namespace

Connection::Connection(Environment& environment, AutoPtr<DSI::IConnection> dataStoreConnection,
                       AutoPtr<Support::ICredentials> credentials)
    : m_dataStoreConnection(std::move(dataStoreConnection)),
      m_diagnostics(m_dataStoreConnection->GetMessageSource(), Support::orvex_wstring(u""),
                    Support::orvex_wstring(u"")),
      m_environment(environment),
      m_log(m_dataStoreConnection->GetLog()),
      m_credentials(std::move(credentials)) {
    m_state.reset(new ConnectionState2(*this));
    m_attributes.reset(new ConnectionAttributes(*this));
    m_diagnostics.SetODBC2Behavior(environment.GetDiagManager().IsODBC2Behavior());
    PlaceInfoValues();
}

Connection::~Connection() {
    try {
        DeleteAllStatements();
    } catch (...) {
    }
    try {
        if (m_state && m_state->IsConnected()) {
            m_dataStoreConnection->Disconnect();
        }
    } catch (...) {
    }
    m_state.reset();
    m_attributes.reset();
    // Descriptors go before the data store connection whose message source they borrow; each tells
    // the statements using it, and there are none left by now.
    for (AutoPtr<Descriptor>& descriptor : m_appDescriptors) {
        Driver::GetInstance().UnregisterAppDescriptor(ConnectionToHandle(descriptor->GetHandle()));
        descriptor.reset();
    }
    m_appDescriptors.clear();
    m_dataStoreConnection.reset();
}

void Connection::PlaceInfoValues() {
    m_infoValues[SQL_NEED_LONG_DATA_LEN] = AttributeData::MakeNewWString(Support::orvex_wstring(u"N"));
    for (const InfoValue& entry : kInfoValues) {
        m_infoValues[entry.infoType] = MakeInfoValue(entry);
    }
    m_infoValues[SQL_GETDATA_EXTENSIONS] =
        AttributeData::MakeNewUInt32(GetDataExtensions(*m_dataStoreConnection));
}

// ---- call frames ----

void Connection::LogEntrance(const char* method) {
    if (m_log != nullptr && m_log->GetLogLevel() > Support::LOG_DEBUG) {
        m_log->LogFunctionEntrance(kConnectionNamespace, kConnectionClass, method);
    }
}

void Connection::SetInCall(bool isInCall) {
    CriticalSectionLock lock(m_inCallLock);
    m_isInCall = isInCall;
}

template <class Work>
SQLRETURN Connection::RunCall(const char* method, Frame frame, Work&& work) {
    CriticalSectionLock mainLock(m_mainLock);
    // A short call keeps the in-call lock throughout, so SQLCancel waits for it; a long call only
    // marks itself busy, so SQLCancel can reach it from another thread.
    // A nested call (a cursor closed by SQLDisconnect) gives back the flag of the call around it.
    struct InCallScope {
        Connection& connection;
        bool holdsLock;
        bool outerFlag;
        ~InCallScope() {
            if (holdsLock) {
                connection.m_isInCall = outerFlag;
                connection.m_inCallLock.Leave();
            } else {
                connection.SetInCall(outerFlag);
            }
        }
    };
    m_inCallLock.Enter();
    const bool outerFlag = m_isInCall;
    m_isInCall = frame == Frame::Long;
    if (frame == Frame::Long) {
        m_inCallLock.Leave();
    }
    InCallScope scope{*this, frame == Frame::Short, outerFlag};
    struct DepthScope {
        Connection& connection;
        ~DepthScope() {
            if (--connection.m_callDepth == 0) {
                CriticalSectionLock lock(connection.m_inCallLock);
                connection.m_retiredStates.clear();
            }
        }
    };
    ++m_callDepth;
    DepthScope depth{*this};
    try {
        LogEntrance(method);
        m_diagnostics.Clear();
        return work();
    } catch (NoDataException&) {
        if (std::string_view(method) == "SQLGetConnectAttr") {
            return SQL_NO_DATA;
        }
        ReportCurrentException(method, true);
    } catch (...) {
        ReportCurrentException(method, true);
    }
    return SQL_ERROR;
}

void Connection::ReportCurrentException(const char* method, bool post) noexcept {
    try {
        try {
            throw;
        } catch (ErrorException& exception) {
            if (post) {
                m_diagnostics.PostError(exception);
            }
            if (m_log != nullptr) {
                m_log->LogErrorException(kConnectionNamespace, kConnectionClass, method, exception);
            }
        } catch (std::bad_alloc&) {
            ErrorException exception(kConnectionOutOfMemory, Support::ODBC_COMPONENT_ID, u"MemAllocErr");
            if (post) {
                m_diagnostics.PostError(exception);
            }
        } catch (...) {
            ErrorException exception(Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID, u"GenErr");
            if (post) {
                m_diagnostics.PostError(exception);
            }
        }
    } catch (...) {
        // Posting or logging failed as well; the caller still answers SQL_ERROR.
    }
}

// Under the in-call lock: SQLCancel may be using the current state from another thread. The state
// replaced is kept until the outermost call ends, since a nested call (a cursor closed while
// disconnecting) may replace the state whose operation is still running further up the stack.
void Connection::InstallState(AutoPtr<ConnectionState> next) {
    if (next) {
        CriticalSectionLock lock(m_inCallLock);
        m_state.swap(next);
        m_retiredStates.push_back(std::move(next));
    }
}

// Diagnostics were cleared when the call began, so a record left on a successful call is a warning.
SQLRETURN Connection::WithWarnings(SQLRETURN result) {
    if (result == SQL_SUCCESS && m_diagnostics.GetRecordCount() > 0) {
        return SQL_SUCCESS_WITH_INFO;
    }
    return result;
}

SQLRETURN Connection::InstallAndAdjust(std::pair<AutoPtr<ConnectionState>, SQLRETURN> result) {
    InstallState(std::move(result.first));
    return WithWarnings(result.second);
}

// ---- ODBC methods ----

SQLRETURN Connection::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle, SQLHANDLE* outputHandle) {
    return RunCall("SQLAllocHandle", Frame::Short, [&] {
        return InstallAndAdjust(m_state->SQLAllocHandle(handleType, inputHandle, outputHandle));
    });
}

SQLRETURN Connection::SQLBrowseConnectW(SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
                                        SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength,
                                        SQLSMALLINT* stringLength2Ptr) {
    return RunCall("SQLBrowseConnectW", Frame::Long, [&] {
        SQLRETURN result = SQL_ERROR;
        try {
            result = InstallAndAdjust(m_state->SQLBrowseConnectW(
                inConnectionString, stringLength1, outConnectionString, bufferLength, stringLength2Ptr));
        } catch (...) {
            RunPostConnect(SQL_ERROR, false);
            throw;
        }
        RunPostConnect(result, false);
        return WithWarnings(result);
    });
}

SQLRETURN Connection::SQLCancel(Statement& statement) {
    CriticalSectionLock lock(m_inCallLock);
    const bool isCallRunning = m_isInCall;
    try {
        if (!isCallRunning) {
            m_diagnostics.Clear();
        }
        LogEntrance("SQLCancel");
        std::pair<AutoPtr<ConnectionState>, SQLRETURN> result = m_state->SQLCancel(statement);
        // The running call owns the state and the diagnostics; a cancel from another thread must not
        // swap the one or read the other's warnings as its own.
        if (isCallRunning) {
            return result.second;
        }
        if (result.first) {
            m_state.swap(result.first);
        }
        return WithWarnings(result.second);
    } catch (...) {
        ReportCurrentException("SQLCancel", !isCallRunning);
    }
    return SQL_ERROR;
}

SQLRETURN Connection::SQLCloseCursor(Statement& statement) {
    return RunCall("SQLCloseCursor", Frame::Short,
                   [&] { return InstallAndAdjust(m_state->SQLCloseCursor(statement)); });
}

SQLRETURN Connection::SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1, SQLWCHAR* userName,
                                  SQLSMALLINT nameLength2, SQLWCHAR* authentication,
                                  SQLSMALLINT nameLength3) {
    return RunCall("SQLConnectW", Frame::Long, [&] {
        SQLRETURN result = SQL_ERROR;
        try {
            result = InstallAndAdjust(m_state->SQLConnectW(serverName, nameLength1, userName, nameLength2,
                                                           authentication, nameLength3));
        } catch (...) {
            RunPostConnect(SQL_ERROR, true);
            throw;
        }
        RunPostConnect(result, true);
        return WithWarnings(result);
    });
}

SQLRETURN Connection::SQLDisconnect(SQLHANDLE) {
    return RunCall("SQLDisconnect", Frame::Long, [&]() -> SQLRETURN {
        if (IsInTransaction()) {
            m_diagnostics.PostError(kConnectionInvalidTransactionState, Support::ODBC_COMPONENT_ID,
                                    u"OutstandingTransDuringDisconn", -1, -1);
            return SQL_ERROR;
        }
        if (IsAutoCommit()) {
            CloseOpenCursors();
        }
        return InstallAndAdjust(m_state->SQLDisconnect());
    });
}

SQLRETURN Connection::SQLDriverConnectW(SQLHWND windowHandle, SQLWCHAR* inConnectionString,
                                        SQLSMALLINT stringLength1, SQLWCHAR* outConnectionString,
                                        SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr,
                                        SQLUSMALLINT driverCompletion) {
    return RunCall("SQLDriverConnectW", Frame::Long, [&] {
        SQLRETURN result = SQL_ERROR;
        try {
            result = InstallAndAdjust(m_state->SQLDriverConnectW(
                windowHandle, inConnectionString, stringLength1, outConnectionString, bufferLength,
                stringLength2Ptr, driverCompletion));
        } catch (...) {
            RunPostConnect(SQL_ERROR, false);
            throw;
        }
        RunPostConnect(result, false);
        return WithWarnings(result);
    });
}

SQLRETURN Connection::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT completionType) {
    return RunCall("SQLEndTran", Frame::Long, [&]() -> SQLRETURN {
        if (!IsInTransaction()) {
            return SQL_SUCCESS;
        }
        return InstallAndAdjust(m_state->SQLEndTran(handleType, handle, completionType));
    });
}

SQLRETURN Connection::SQLExecute(Statement& statement) {
    return RunCall("SQLExecute", Frame::Long,
                   [&] { return InstallAndAdjust(m_state->SQLExecute(statement)); });
}

SQLRETURN Connection::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText, SQLINTEGER textLength) {
    return RunCall("SQLExecDirectW", Frame::Long, [&] {
        return InstallAndAdjust(m_state->SQLExecDirectW(statement, statementText, textLength));
    });
}

SQLRETURN Connection::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    return RunCall("SQLFreeHandle", Frame::Short, [&] {
        InstallState(m_state->SQLFreeHandle(handleType, handle));
        return SQLRETURN(SQL_SUCCESS);
    });
}

SQLRETURN Connection::SQLFreeStmt(Statement& statement, SQLUSMALLINT option) {
    return RunCall("SQLFreeStmt", Frame::Short,
                   [&] { return InstallAndAdjust(m_state->SQLFreeStmt(statement, option)); });
}

SQLRETURN Connection::SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                        SQLINTEGER* stringLength) {
    return RunCall("SQLGetConnectAttr", Frame::Short, [&] {
        if (m_log != nullptr) {
            m_log->LogInfo(kConnectionNamespace, kConnectionClass, "SQLGetConnectAttr", "Attribute: %d",
                           static_cast<int>(attribute));
        }
        m_state->SQLGetConnectAttr(attribute, value, bufferLength, stringLength);
        return WithWarnings(SQL_SUCCESS);
    });
}

SQLRETURN Connection::SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported) {
    return RunCall("SQLGetFunctions", Frame::Short,
                   [&] { return WithWarnings(m_state->SQLGetFunctions(functionId, supported)); });
}

SQLRETURN Connection::SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER infoValue, SQLSMALLINT bufferLength,
                                  SQLSMALLINT* stringLength) {
    return RunCall("SQLGetInfoW", Frame::Short, [&] {
        if (m_log != nullptr) {
            m_log->LogInfo(kConnectionNamespace, kConnectionClass, "SQLGetInfoW", "InfoType: %u",
                           static_cast<unsigned>(infoType));
        }
        m_state->SQLGetInfoW(infoType, infoValue, bufferLength, stringLength);
        return WithWarnings(SQL_SUCCESS);
    });
}

SQLRETURN Connection::SQLMoreResults(Statement& statement) {
    return RunCall("SQLMoreResults", Frame::Long,
                   [&] { return InstallAndAdjust(m_state->SQLMoreResults(statement)); });
}

SQLRETURN Connection::SQLNativeSqlW(SQLWCHAR* inStatementText, SQLINTEGER textLength1,
                                    SQLWCHAR* outStatementText, SQLINTEGER bufferLength,
                                    SQLINTEGER* textLength2Ptr) {
    return RunCall("SQLNativeSqlW", Frame::Short, [&] {
        m_state->SQLNativeSqlW(inStatementText, textLength1, outStatementText, bufferLength, textLength2Ptr);
        return WithWarnings(SQL_SUCCESS);
    });
}

SQLRETURN Connection::SQLPrepareW(Statement& statement, SQLWCHAR* statementText, SQLINTEGER textLength) {
    return RunCall("SQLPrepareW", Frame::Long, [&] {
        return InstallAndAdjust(m_state->SQLPrepareW(statement, statementText, textLength));
    });
}

SQLRETURN Connection::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    return RunCall("SQLSetConnectAttr", Frame::Long, [&] {
        if (m_log != nullptr) {
            m_log->LogInfo(kConnectionNamespace, kConnectionClass, "SQLSetConnectAttr", "Attribute: %d",
                           static_cast<int>(attribute));
        }
        InstallState(m_state->SQLSetConnectAttr(attribute, value, stringLength));
        return WithWarnings(SQL_SUCCESS);
    });
}

SQLRETURN Connection::ExecuteCatalogFunction(Statement& statement, int32_t catalogFunctionId,
                                             std::vector<Support::Variant>& arguments) {
    return RunCall("ExecuteCatalogFunction", Frame::Long, [&] {
        if (m_log != nullptr) {
            m_log->LogInfo(kConnectionNamespace, kConnectionClass, "ExecuteCatalogFunction", "%s",
                           CatalogFunctionRegistry::GetInstance().GetCatalogFunctionName(
                               static_cast<CatalogFunctionId>(catalogFunctionId)));
        }
        return InstallAndAdjust(m_state->ExecuteCatalogFunction(statement, catalogFunctionId, arguments));
    });
}

// ---- after connecting ----

void Connection::RunPostConnect(SQLRETURN result, bool updateLocale) {
    try {
        if (result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO) {
            ApplyPendingManualCommit();
        }
        UpdateAutoCommit();
        AddDataSourceNameInfo();
        if (updateLocale) {
            UpdateLocale();
        }
    } catch (ErrorException& exception) {
        if (m_log != nullptr) {
            m_log->LogErrorException(kConnectionNamespace, kConnectionClass, "RunPostConnect", exception);
        }
        try {
            m_diagnostics.PostWarning(exception, kGeneralWarning);
        } catch (...) {
        }
    } catch (...) {
        // Out of memory: the connect's own outcome stands.
    }
}

void Connection::ApplyPendingManualCommit() {
    if (!m_isManualCommitPending || !SupportsTransactions()) {
        return;
    }
    m_attributes->SetAttribute(SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                               SQL_IS_INTEGER);
    const AttributeData* value = m_attributes->GetAttributeData(SQL_ATTR_AUTOCOMMIT);
    m_isAutoCommit = value != nullptr && value->GetUInt32Value() == SQL_AUTOCOMMIT_ON;
    // Applied once: a later connect on this handle must not switch autocommit off again.
    m_isManualCommitPending = false;
}

void Connection::UpdateAutoCommit() {
    const AttributeData* value = nullptr;
    try {
        value = m_attributes->GetAttributeData(SQL_ATTR_AUTOCOMMIT);
    } catch (NoDataException&) {
    }
    m_isAutoCommit = value == nullptr || value->GetUInt32Value() == SQL_AUTOCOMMIT_ON;
}

void Connection::AddDataSourceNameInfo() {
    if (m_infoValues.count(SQL_DATA_SOURCE_NAME) == 0) {
        m_infoValues[SQL_DATA_SOURCE_NAME] =
            AttributeData::MakeNewWString(m_dataStoreConnection->GetDataSourceName());
    }
}

void Connection::UpdateLocale() {
    m_locale = m_dataStoreConnection->GetLocale();
    if (m_locale.empty()) {
        m_locale = Support::OrvexSettingReader::GetDriverLocale();
    }
    m_diagnostics.SetLocale(m_locale);
}

// ---- flags ----

bool Connection::IsAutoCommit() {
    CriticalSectionLock lock(m_mainLock);
    return m_isAutoCommit;
}

void Connection::SetAutoCommit(bool isAutoCommit) {
    m_isAutoCommit = isAutoCommit;
    if (isAutoCommit) {
        // Switching autocommit back on drops a switch-off that was waiting for the connect.
        m_isManualCommitPending = false;
    }
}

bool Connection::IsInTransaction() {
    CriticalSectionLock lock(m_mainLock);
    return m_isInTransaction;
}

bool Connection::SupportsTransactions() {
    const AttributeData* capable = GetInfoValue(SQL_TXN_CAPABLE);
    return capable != nullptr && capable->GetUInt16Value() != 0;
}

bool Connection::IsConnected() {
    return m_state->IsConnected();
}

void Connection::SetManualCommitPending(bool isPending) {
    m_isManualCommitPending = isPending;
}

// ---- transactions ----

bool Connection::BeginTransaction(Statement* statement) {
    if (IsAutoCommit() || IsInTransaction()) {
        return true;
    }
    DiagManager& diagnostics = statement != nullptr ? statement->GetDiagManager() : m_diagnostics;
    if (!SupportsTransactions()) {
        diagnostics.PostError(kConnectionNotSupported, Support::ODBC_COMPONENT_ID, u"TransNotSupported", -1,
                              -1);
        return false;
    }
    CriticalSectionLock lock(m_mainLock);
    bool isNotified = false;
    try {
        NotifyBeginTransaction();
        isNotified = true;
        m_dataStoreConnection->BeginTransaction();
        return true;
    } catch (ErrorException& exception) {
        if (statement != nullptr) {
            diagnostics.Clear();
        }
        diagnostics.PostError(exception);
        if (m_log != nullptr) {
            m_log->LogErrorException(kConnectionNamespace, kConnectionClass, "BeginTransaction", exception);
        }
        if (isNotified) {
            NotifyRollback(0);
        }
        return false;
    }
}

void Connection::NotifyBeginTransaction() {
    if (m_isInTransaction || m_isTransactionEndPending) {
        throw ODBCInternalException(u"InvalidTransState");
    }
    m_environment.RegisterTransaction(*this);
    m_isInTransaction = true;
}

int32_t Connection::NotifyCommit(uint8_t endArgument) {
    if (!m_isInTransaction) {
        throw ODBCInternalException(u"InvalidTransState");
    }
    m_environment.UnregisterTransaction();
    m_isInTransaction = false;
    m_isTransactionEndPending = true;
    m_completionType = SQL_COMMIT;
    m_endArgument = endArgument;
    return 0;
}

int32_t Connection::NotifyRollback(uint8_t endArgument) {
    if (!m_isInTransaction) {
        throw ODBCInternalException(u"InvalidTransState");
    }
    m_environment.UnregisterTransaction();
    m_isInTransaction = false;
    m_isTransactionEndPending = true;
    m_completionType = SQL_ROLLBACK;
    m_endArgument = endArgument;
    return 1;
}

void Connection::Commit(uint8_t endArgument) {
    if (!IsInTransaction()) {
        return;
    }
    if (!SupportsTransactions()) {
        throw ErrorException(kConnectionNotSupported, Support::ODBC_COMPONENT_ID, u"TransNotSupported");
    }
    CriticalSectionLock lock(m_mainLock);
    m_dataStoreConnection->Commit();
    NotifyCommit(endArgument);
    EndStatementTransactions();
}

void Connection::Rollback(uint8_t endArgument) {
    if (!IsInTransaction()) {
        return;
    }
    if (!SupportsTransactions()) {
        throw ErrorException(kConnectionNotSupported, Support::ODBC_COMPONENT_ID, u"TransNotSupported");
    }
    CriticalSectionLock lock(m_mainLock);
    m_dataStoreConnection->Rollback();
    NotifyRollback(endArgument);
    EndStatementTransactions();
}

void Connection::EndStatementTransactions() {
    CriticalSectionLock lock(m_mainLock);
    if (!m_isTransactionEndPending) {
        return;
    }
    for (const AutoPtr<Statement>& statement : m_statements) {
        statement->EndTransaction(m_completionType, m_endArgument != 0);
    }
    m_isTransactionEndPending = false;
}

// ---- information values ----

AttributeData* Connection::GetInfoValue(SQLUSMALLINT infoType) {
    const auto own = m_infoValues.find(infoType);
    if (own != m_infoValues.end()) {
        return own->second.get();
    }
    AttributeData* answer = nullptr;
    int32_t key = 0;
    DSI::IEnvironment* environment = m_dataStoreConnection->GetParentEnvironment();
    if (DriverInfoPropertyMap::FindInfoProperty(infoType, key) && environment != nullptr &&
        environment->GetParentDriver() != nullptr) {
        answer = environment->GetParentDriver()->GetProperty(key);
    }
    if (EnvironmentPropertyKeys::GetInfoKey(infoType, key) && environment != nullptr) {
        answer = environment->GetProperty(key);
    }
    if (ConnectionPropertyMap::FindInfoProperty(infoType, key)) {
        answer = m_dataStoreConnection->GetProperty(key);
    }
    return answer;
}

// ---- cursor names ----

void Connection::SetCursorNameForStatement(const Support::orvex_wstring& name, Statement& statement) {
    LogEntrance("SetCursorNameForStatement");
    // Only the leaf lock: the caller holds the statement's locks, and the main lock comes before them.
    CriticalSectionLock lock(m_cursorNameLock);
    const AttributeData* limit = GetInfoValue(SQL_MAX_CURSOR_NAME_LEN);
    if (limit != nullptr) {
        const uint16_t maximum = limit->GetUInt16Value();
        if (maximum != 0 && name.GetLength() > static_cast<int32_t>(maximum)) {
            throw ErrorException(kInvalidCursorName, Support::ODBC_COMPONENT_ID, u"CursorNameTooLong");
        }
    }
    for (const AutoPtr<Statement>& other : m_statements) {
        if (other.get() != &statement && other->GetCursorName() == name) {
            throw ErrorException(kDuplicateCursorName, Support::ODBC_COMPONENT_ID, u"DuplicateCursorName");
        }
    }
    statement.SetCursorName(name);
}

// ---- statements and descriptors ----

bool Connection::HasOpenCursors() {
    CriticalSectionLock lock(m_mainLock);
    return std::any_of(m_statements.begin(), m_statements.end(),
                       [](const AutoPtr<Statement>& statement) { return statement->HasOpenCursor(); });
}

bool Connection::HasStatements() {
    CriticalSectionLock lock(m_mainLock);
    return !m_statements.empty();
}

void Connection::AddStatement(AutoPtr<Statement> statement) {
    CriticalSectionLock lock(m_mainLock);
    CriticalSectionLock nameLock(m_cursorNameLock);
    m_statements.push_back(std::move(statement));
}

void Connection::RemoveStatement(Statement* statement) {
    CriticalSectionLock lock(m_mainLock);
    AutoPtr<Statement> removed;
    {
        CriticalSectionLock nameLock(m_cursorNameLock);
        const auto found =
            std::find_if(m_statements.begin(), m_statements.end(),
                         [statement](const AutoPtr<Statement>& entry) { return entry.get() == statement; });
        if (found == m_statements.end()) {
            throw ODBCInternalException(u"InvalidStmt");
        }
        removed = std::move(*found);
        m_statements.erase(found);
    }
}

void Connection::DeleteAllStatements() {
    CriticalSectionLock lock(m_mainLock);
    std::vector<AutoPtr<Statement>> statements;
    {
        CriticalSectionLock nameLock(m_cursorNameLock);
        statements.swap(m_statements);
    }
    // The handles go before the objects, so that a later call with one of them is refused rather
    // than reaching freed memory.
    for (AutoPtr<Statement>& statement : statements) {
        Driver::GetInstance().UnregisterStatement(ConnectionToHandle(statement->GetHandle()));
        statement.reset();
    }
}

void Connection::AddAppDescriptor(AutoPtr<Descriptor> descriptor) {
    CriticalSectionLock lock(m_mainLock);
    m_appDescriptors.push_back(std::move(descriptor));
}

void Connection::RemoveAppDescriptor(Descriptor* descriptor) {
    CriticalSectionLock lock(m_mainLock);
    const auto found =
        std::find_if(m_appDescriptors.begin(), m_appDescriptors.end(),
                     [descriptor](const AutoPtr<Descriptor>& entry) { return entry.get() == descriptor; });
    if (found == m_appDescriptors.end()) {
        throw ODBCInternalException(u"InvalidExplAppDesc");
    }
    AutoPtr<Descriptor> removed = std::move(*found);
    m_appDescriptors.erase(found);
}

std::vector<Descriptor*> Connection::GetAppDescriptors() {
    CriticalSectionLock lock(m_mainLock);
    std::vector<Descriptor*> descriptors;
    for (const AutoPtr<Descriptor>& descriptor : m_appDescriptors) {
        descriptors.push_back(descriptor.get());
    }
    return descriptors;
}

void Connection::CloseOpenCursors() {
    CriticalSectionLock lock(m_mainLock);
    std::vector<Statement*> open;
    for (const AutoPtr<Statement>& statement : m_statements) {
        if (statement->HasOpenCursor()) {
            open.push_back(statement.get());
        }
    }
    for (Statement* statement : open) {
        SQLCloseCursor(*statement);
    }
}

}  // namespace Orvex::ODBC
