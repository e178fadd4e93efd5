#include "ODBC/Statement.h"

#include <new>
#include <string>

#include "DSI/IConnection.h"
#include "DSI/IDataEngine.h"
#include "DSI/IStatement.h"
#include "DSI/OperationCanceledException.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/Driver.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "ODBC/InvalidCTypeException.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryManagerBase.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/StatementState.h"
#include "ODBC/StatementState1.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

namespace Orvex::ODBC {

using Support::AutoPtr;
using Support::CriticalSectionLock;
using Support::ErrorException;
using Support::orvex_wstring;

namespace {

constexpr const char* kStatementNamespace = "Orvex::ODBC";
constexpr const char* kStatementClass = "Statement";

constexpr Support::DiagState kMemAllocErr = static_cast<Support::DiagState>(64);
constexpr Support::DiagState kNoHostVariable = static_cast<Support::DiagState>(65);  // HY003
constexpr Support::DiagState kCursorNameInvalid = static_cast<Support::DiagState>(48);

HandleValue ToHandleValue(SQLHANDLE handle) {
    return static_cast<HandleValue>(reinterpret_cast<uintptr_t>(handle));
}

SQLHANDLE ToSQLHandle(HandleValue handle) {
    return reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(handle));
}

bool IsTraceOn(Support::ILogger* log) {
    return log != nullptr && log->GetLogLevel() > 5;
}

}  // namespace

// Holds both locks for a whole call: SQLCancel waits for it.
class Statement::ShortFrame {
public:
    ShortFrame(Statement& statement, const char* functionName, bool clearDiagnostics)
        : m_main(statement.m_mainLock), m_inCall(statement.m_inCallLock) {
        statement.m_cancelRequested = false;
        statement.m_inCancelableCall = false;
        if (IsTraceOn(statement.m_log)) {
            statement.m_log->LogFunctionEntrance(kStatementNamespace, kStatementClass, functionName);
        }
        if (clearDiagnostics) {
            statement.m_diagManager.Clear();
        }
    }

private:
    CriticalSectionLock m_main;
    CriticalSectionLock m_inCall;
};

// Holds the main lock only; the in-call lock is taken just to flip the flags, so that SQLCancel can
// reach the statement while the state works. The flag is cleared on every way out.
class Statement::LongFrame {
public:
    LongFrame(Statement& statement, const char* functionName)
        : m_statement(statement), m_main(statement.m_mainLock) {
        {
            CriticalSectionLock inCall(statement.m_inCallLock);
            statement.m_cancelRequested = false;
            statement.m_inCancelableCall = true;
        }
        if (IsTraceOn(statement.m_log)) {
            statement.m_log->LogFunctionEntrance(kStatementNamespace, kStatementClass, functionName);
        }
        statement.m_diagManager.Clear();
    }

    ~LongFrame() {
        CriticalSectionLock inCall(m_statement.m_inCallLock);
        m_statement.m_inCancelableCall = false;
    }

    LongFrame(const LongFrame&) = delete;
    LongFrame& operator=(const LongFrame&) = delete;

private:
    Statement& m_statement;
    CriticalSectionLock m_main;
};

const std::vector<orvex_wstring>& Statement::ReservedCursorNamePrefixes() {
    static const std::vector<orvex_wstring> prefixes{orvex_wstring("SQL_CUR"), orvex_wstring("SQLCUR")};
    return prefixes;
}

Statement::Statement(HandleValue handle, Connection& connection)
    : m_handle(handle),
      m_connection(connection),
      m_diagManager(connection.GetDataStoreConnection().GetMessageSource(), orvex_wstring(""),
                    orvex_wstring("")) {
    DSI::IConnection& dataStoreConnection = connection.GetDataStoreConnection();
    m_log = dataStoreConnection.GetLog();
    try {
        m_dataStoreStatement = dataStoreConnection.CreateStatement();
        if (!m_dataStoreStatement) {
            throw ODBCInternalException("InvalidStmt");
        }
        m_attributes.reset(new StatementAttributes(*this, connection.GetAttributes()));
        m_dataStoreStatement->RegisterWarningListener(&m_diagManager);
        m_diagManager.SetLocale(connection.GetDiagManager().GetLocale());
        m_diagManager.SetODBC2Behavior(connection.GetDiagManager().IsODBC2Behavior());
        CreateDescriptors();
        m_cursorName = ReservedCursorNamePrefixes().front() + orvex_wstring(std::to_string(handle));
        m_dataStoreStatement->SetCursorName(m_cursorName);
        m_state.reset(new StatementState1(*this));
    } catch (const std::bad_alloc&) {
        ErrorException error(kMemAllocErr, Support::ODBC_COMPONENT_ID, "MemAllocErr");
        m_diagManager.PostError(error);
        if (m_log != nullptr) {
            m_log->LogErrorException(kStatementNamespace, kStatementClass, kStatementClass, error);
        }
        ReleaseDescriptorHandles();
        throw;
    } catch (...) {
        ReleaseDescriptorHandles();
        throw;
    }
}

Statement::~Statement() {
    m_queryManager.reset();
    m_dataEngine.reset();
    m_retiredDataEngine.reset();
    m_dataStoreStatement.reset();
    m_state.reset();
    m_attributes.reset();
    if (m_currentAPD != nullptr && m_currentAPD->IsExplicit()) {
        m_currentAPD->UnregisterDeleteListener(this);
    }
    if (m_currentARD != nullptr && m_currentARD->IsExplicit()) {
        m_currentARD->UnregisterDeleteListener(this);
    }
    ReleaseDescriptorHandles();
}

void Statement::CreateDescriptors() {
    Driver& driver = Driver::GetInstance();
    Support::IMessageSource* messageSource = m_connection.GetDataStoreConnection().GetMessageSource();
    auto prepare = [this](Descriptor& descriptor) {
        descriptor.GetDiagManager().SetLocale(m_diagManager.GetLocale());
        descriptor.GetDiagManager().SetODBC2Behavior(m_diagManager.IsODBC2Behavior());
    };

    m_ipd.reset(new ImplParamDescriptor(ToHandleValue(driver.GenerateDescriptorHandle()), messageSource,
                                        m_log, &m_connection));
    prepare(*m_ipd);
    driver.RegisterImplDescriptor(ToSQLHandle(m_ipd->GetHandle()), m_ipd.get());

    m_ird.reset(new ImplRowDescriptor(ToHandleValue(driver.GenerateDescriptorHandle()), messageSource, m_log,
                                      &m_connection));
    prepare(*m_ird);
    driver.RegisterImplDescriptor(ToSQLHandle(m_ird->GetHandle()), m_ird.get());

    m_implicitAPD.reset(new ImplicitAppDescriptor(ToHandleValue(driver.GenerateDescriptorHandle()),
                                                  messageSource, m_log, &m_connection, false));
    prepare(*m_implicitAPD);
    driver.RegisterAppDescriptor(ToSQLHandle(m_implicitAPD->GetHandle()), m_implicitAPD.get());

    m_implicitARD.reset(new ImplicitAppDescriptor(ToHandleValue(driver.GenerateDescriptorHandle()),
                                                  messageSource, m_log, &m_connection, true));
    prepare(*m_implicitARD);
    driver.RegisterAppDescriptor(ToSQLHandle(m_implicitARD->GetHandle()), m_implicitARD.get());

    m_currentAPD = m_implicitAPD.get();
    m_currentARD = m_implicitARD.get();
}

void Statement::ReleaseDescriptorHandles() noexcept {
    Driver& driver = Driver::GetInstance();
    if (m_ipd) {
        driver.UnregisterImplDescriptor(ToSQLHandle(m_ipd->GetHandle()));
    }
    if (m_ird) {
        driver.UnregisterImplDescriptor(ToSQLHandle(m_ird->GetHandle()));
    }
    if (m_implicitAPD) {
        driver.UnregisterAppDescriptor(ToSQLHandle(m_implicitAPD->GetHandle()));
    }
    if (m_implicitARD) {
        driver.UnregisterAppDescriptor(ToSQLHandle(m_implicitARD->GetHandle()));
    }
}

SQLRETURN Statement::AdjustForWarnings(SQLRETURN rc, int32_t recordsBefore) {
    // A successful call posts no error, so any record it added is a warning.
    if (rc == SQL_SUCCESS && m_diagManager.GetRecordCount() > recordsBefore) {
        return SQL_SUCCESS_WITH_INFO;
    }
    return rc;
}

SQLRETURN Statement::HandleException(const char* functionName, bool post) {
    try {
        throw;
    } catch (ErrorException& error) {
        Report(error, functionName, post);
    } catch (const std::bad_alloc&) {
        ErrorException error(kMemAllocErr, Support::ODBC_COMPONENT_ID, "MemAllocErr");
        Report(error, functionName, post);
    } catch (...) {
        ErrorException error(static_cast<Support::DiagState>(63), Support::ODBC_COMPONENT_ID, "GenErr");
        Report(error, functionName, post);
    }
    return SQL_ERROR;
}

void Statement::Report(ErrorException& error, const char* functionName, bool post) noexcept {
    try {
        if (post) {
            m_diagManager.PostError(error);
        }
        if (m_log != nullptr) {
            m_log->LogErrorException(kStatementNamespace, kStatementClass, functionName, error);
        }
    } catch (...) {
        // The call already failed; a failure to report it must not hide that.
    }
}

template <class Body>
SQLRETURN Statement::RunShort(const char* functionName, bool clearDiagnostics, Body&& body) {
    ShortFrame frame(*this, functionName, clearDiagnostics);
    const int32_t recordsBefore = m_diagManager.GetRecordCount();
    try {
        return AdjustForWarnings(body(), recordsBefore);
    } catch (...) {
        return HandleException(functionName, true);
    }
}

template <class Body>
SQLRETURN Statement::RunLong(const char* functionName, bool remakeDataEngine, Body&& body) {
    LongFrame frame(*this, functionName);
    try {
        if (remakeDataEngine) {
            RemakeDataEngine();
        }
        return AdjustForWarnings(body(), 0);
    } catch (...) {
        return HandleException(functionName, true);
    }
}

SQLRETURN Statement::Install(StatementState::Result result) {
    SetState(std::move(result.first));
    return result.second;
}

void Statement::RemakeDataEngine() {
    AutoPtr<DSI::IDataEngine> engine = m_dataStoreStatement->CreateDataEngine();
    if (engine.get() == m_dataEngine.get()) {
        engine.release();
        return;
    }
    // SQLCancel reads the engine under the in-call lock from another thread.
    CriticalSectionLock inCall(m_inCallLock);
    // The query manager's executor and results came from the current engine and may still use it,
    // also when the call that asked for the new engine is refused: that engine stays until the query
    // manager goes. One is enough, since later engines made nothing the query manager holds.
    if (m_queryManager && !m_retiredDataEngine) {
        m_retiredDataEngine = std::move(m_dataEngine);
    }
    m_dataEngine = std::move(engine);
}

SQLRETURN Statement::SQLBindCol(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                                SQLLEN bufferLength, SQLLEN* strLenOrInd) {
    ShortFrame frame(*this, "SQLBindCol", true);
    try {
        try {
            m_state->SQLBindCol(columnNumber, targetType, targetValue, bufferLength, strLenOrInd);
        } catch (InvalidCTypeException& invalidType) {
            orvex_wstring key;
            invalidType.GetMessageKey(key);
            throw ErrorException(kNoHostVariable, invalidType.GetSourceComponentId(), key);
        }
        return AdjustForWarnings(SQL_SUCCESS, 0);
    } catch (...) {
        return HandleException("SQLBindCol", true);
    }
}

SQLRETURN Statement::SQLBindParameter(SQLUSMALLINT parameterNumber, SQLSMALLINT inputOutputType,
                                      SQLSMALLINT valueType, SQLSMALLINT parameterType, SQLULEN columnSize,
                                      SQLSMALLINT decimalDigits, SQLPOINTER parameterValue,
                                      SQLLEN bufferLength, SQLLEN* strLenOrInd) {
    return RunShort("SQLBindParameter", true, [&] {
        m_state->SQLBindParameter(parameterNumber, inputOutputType, valueType, parameterType, columnSize,
                                  decimalDigits, parameterValue, bufferLength, strLenOrInd);
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::SQLCancel() {
    CriticalSectionLock inCall(m_inCallLock);
    const bool callRunning = m_inCancelableCall;
    try {
        if (!callRunning) {
            m_diagManager.Clear();
        }
        m_cancelRequested = true;
        if (IsTraceOn(m_log)) {
            m_log->LogFunctionEntrance(kStatementNamespace, kStatementClass, "SQLCancel");
        }
        StatementState::Next next = m_state->SQLCancel();
        // A running call installs the state it ends in; the one offered here would be stale by then.
        if (!callRunning) {
            SetState(std::move(next));
        }
        return callRunning ? SQL_SUCCESS : AdjustForWarnings(SQL_SUCCESS, 0);
    } catch (...) {
        // The running call owns the diagnostics; a failed cancel must not add to them.
        return HandleException("SQLCancel", !callRunning);
    }
}

SQLRETURN Statement::SQLCloseCursor() {
    return RunShort("SQLCloseCursor", true, [&] {
        SetState(m_state->SQLCloseCursor());
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::SQLColAttributeW(SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier,
                                      SQLPOINTER characterAttribute, SQLSMALLINT bufferLength,
                                      SQLSMALLINT* stringLength, SQLLEN* numericAttribute) {
    return RunLong("SQLColAttributeW", false, [&] {
        return Install(m_state->SQLColAttributeW(columnNumber, fieldIdentifier, characterAttribute,
                                                 bufferLength, stringLength, numericAttribute));
    });
}

SQLRETURN Statement::SQLDescribeColW(SQLUSMALLINT columnNumber, SQLWCHAR* columnName,
                                     SQLSMALLINT bufferLength, SQLSMALLINT* nameLength, SQLSMALLINT* dataType,
                                     SQLULEN* columnSize, SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) {
    return RunLong("SQLDescribeColW", false, [&] {
        m_state->SQLDescribeColW(columnNumber, columnName, bufferLength, nameLength, dataType, columnSize,
                                 decimalDigits, nullable);
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::SQLDescribeParam(SQLUSMALLINT parameterNumber, SQLSMALLINT* dataType,
                                      SQLULEN* parameterSize, SQLSMALLINT* decimalDigits,
                                      SQLSMALLINT* nullable) {
    return RunLong("SQLDescribeParam", false, [&] {
        m_state->SQLDescribeParam(parameterNumber, dataType, parameterSize, decimalDigits, nullable);
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::EndTransaction(SQLSMALLINT completionType, bool /*endArgument*/) {
    return RunShort("EndTransaction", false,
                    [&] { return Install(m_state->EndTransaction(completionType)); });
}

SQLRETURN Statement::SQLExecDirectW(SQLWCHAR* statementText, SQLINTEGER textLength) {
    // The entrance line keeps the spelling that log readers already search for.
    LongFrame frame(*this, "SQLExectDirectW");
    try {
        RemakeDataEngine();
        return AdjustForWarnings(Install(m_state->SQLExecDirectW(statementText, textLength)), 0);
    } catch (...) {
        return HandleException("SQLExecDirectW", true);
    }
}

SQLRETURN Statement::SQLExecute() {
    return RunLong("SQLExecute", false, [&] { return Install(m_state->SQLExecute()); });
}

SQLRETURN Statement::SQLExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset, SQLULEN* rowCount,
                                      SQLUSMALLINT* rowStatusArray) {
    return RunLong("SQLExtendedFetch", false, [&] {
        return Install(m_state->SQLExtendedFetch(fetchOrientation, fetchOffset, rowCount, rowStatusArray));
    });
}

SQLRETURN Statement::SQLFetch() {
    return RunLong("SQLFetch", false, [&] { return Install(m_state->SQLFetch()); });
}

SQLRETURN Statement::SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) {
    return RunLong("SQLFetchScroll", false,
                   [&] { return Install(m_state->SQLFetchScroll(fetchOrientation, fetchOffset)); });
}

SQLRETURN Statement::SQLFreeStmt(SQLUSMALLINT option) {
    return RunShort("SQLFreeStmt", true, [&] {
        SetState(m_state->SQLFreeStmt(option));
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::SQLGetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT bufferLength,
                                       SQLSMALLINT* nameLength) {
    return RunShort("SQLGetCursorNameW", true, [&] {
        m_state->SQLGetCursorNameW(cursorName, bufferLength, nameLength);
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                                SQLLEN bufferLength, SQLLEN* strLenOrInd) {
    LongFrame frame(*this, "SQLGetData");
    try {
        return AdjustForWarnings(
            Install(m_state->SQLGetData(columnNumber, targetType, targetValue, bufferLength, strLenOrInd)),
            0);
    } catch (const NoDataException&) {
        return SQL_NO_DATA;
    } catch (...) {
        return HandleException("SQLGetData", true);
    }
}

SQLRETURN Statement::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength) {
    return RunShort("SQLGetStmtAttrW", true, [&] {
        if (m_log != nullptr) {
            m_log->LogInfo(kStatementNamespace, kStatementClass, "SQLGetStmtAttrW", "Attribute: %d",
                           static_cast<int>(attribute));
        }
        m_state->SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::SQLMoreResults() {
    return RunLong("SQLMoreResults", false, [&] { return Install(m_state->SQLMoreResults()); });
}

SQLRETURN Statement::SQLNumParams(SQLSMALLINT* parameterCount) {
    return RunLong("SQLNumParams", false, [&] {
        m_state->SQLNumParams(parameterCount);
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::SQLNumResultCols(SQLSMALLINT* columnCount) {
    return RunLong("SQLNumResultCols", false, [&] {
        m_state->SQLNumResultCols(columnCount);
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::SQLParamData(SQLPOINTER* valuePtr) {
    return RunLong("SQLParamData", false, [&] { return Install(m_state->SQLParamData(valuePtr)); });
}

SQLRETURN Statement::SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) {
    return RunLong("SQLPrepareW", true,
                   [&] { return Install(m_state->SQLPrepareW(statementText, textLength)); });
}

SQLRETURN Statement::SQLPutData(SQLPOINTER data, SQLLEN strLenOrInd) {
    return RunLong("SQLPutData", false, [&] { return Install(m_state->SQLPutData(data, strLenOrInd)); });
}

SQLRETURN Statement::SQLRowCount(SQLLEN* rowCount) {
    return RunShort("SQLRowCount", true, [&] { return m_state->SQLRowCount(rowCount); });
}

SQLRETURN Statement::SQLSetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT nameLength) {
    return RunShort("SQLSetCursorNameW", true, [&] {
        m_state->SQLSetCursorNameW(cursorName, nameLength);
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::SQLSetPos(SQLSETPOSIROW rowNumber, SQLUSMALLINT operation, SQLUSMALLINT lockType) {
    return RunLong("SQLSetPos", false,
                   [&] { return Install(m_state->SQLSetPos(rowNumber, operation, lockType)); });
}

SQLRETURN Statement::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    return RunShort("SQLSetStmtAttrW", true, [&] {
        if (m_log != nullptr) {
            m_log->LogInfo(kStatementNamespace, kStatementClass, "SQLSetStmtAttrW", "Attribute: %d",
                           static_cast<int>(attribute));
        }
        m_state->SQLSetStmtAttrW(attribute, value, stringLength);
        return SQL_SUCCESS;
    });
}

SQLRETURN Statement::ExecuteCatalogFunction(int32_t catalogFunctionId,
                                            std::vector<Support::Variant>& arguments) {
    return RunLong("ExecuteCatalogFunction", true,
                   [&] { return Install(m_state->ExecuteCatalogFunction(catalogFunctionId, arguments)); });
}

bool Statement::HasOpenCursor() {
    CriticalSectionLock inCall(m_inCallLock);
    return m_state->HasOpenCursor();
}

void Statement::CheckCanceled() {
    // Without the in-call lock, which would rank it after the descriptor locks the caller holds.
    if (m_inCancelableCall && m_cancelRequested) {
        throw DSI::OperationCanceledException(Support::ODBC_COMPONENT_ID, "OperationCanceled");
    }
}

bool Statement::IsInCancelableCall() {
    CriticalSectionLock inCall(m_inCallLock);
    return m_inCancelableCall;
}

void Statement::SetState(AutoPtr<StatementState> next) {
    if (!next) {
        return;
    }
    CriticalSectionLock inCall(m_inCallLock);
    m_state = std::move(next);
}

void Statement::SetQueryManager(AutoPtr<QueryManagerBase> queryManager) {
    CriticalSectionLock inCall(m_inCallLock);
    if (queryManager.get() != m_queryManager.get()) {
        m_queryManager = std::move(queryManager);
        m_retiredDataEngine.reset();
    } else {
        queryManager.release();
    }
}

bool Statement::IsImplicitAPD(const Descriptor& descriptor) const {
    return &descriptor == m_implicitAPD.get();
}

bool Statement::IsImplicitARD(const Descriptor& descriptor) const {
    return &descriptor == m_implicitARD.get();
}

void Statement::InstallAppDescriptor(AppDescriptor*& current, AppDescriptor* other,
                                     AppDescriptor& descriptor) {
    if (current == &descriptor) {
        return;
    }
    // The listener set holds the statement once however many roles the descriptor plays, so it may
    // only stop listening when the descriptor keeps no other role here.
    if (current != nullptr && current->IsExplicit() && current != other) {
        current->UnregisterDeleteListener(this);
    }
    if (descriptor.IsExplicit()) {
        descriptor.RegisterDeleteListener(this);
    }
    current = &descriptor;
}

void Statement::SetCurrentAPD(AppDescriptor& descriptor) {
    InstallAppDescriptor(m_currentAPD, m_currentARD, descriptor);
}

void Statement::SetCurrentARD(AppDescriptor& descriptor) {
    InstallAppDescriptor(m_currentARD, m_currentAPD, descriptor);
}

void Statement::SetCursorName(const orvex_wstring& name) {
    CriticalSectionLock main(m_mainLock);
    for (const orvex_wstring& prefix : ReservedCursorNamePrefixes()) {
        if (name.GetLength() >= prefix.GetLength() && name.CompareN(prefix, prefix.GetLength()) == 0) {
            throw ErrorException(kCursorNameInvalid, Support::ODBC_COMPONENT_ID,
                                 "CursorNameBeginWithReservedPrefix");
        }
    }
    m_dataStoreStatement->SetCursorName(name);
    m_cursorName = name;
}

void Statement::OnDescriptorDeleted(Descriptor* descriptor) {
    // Called from the descriptor's destructor, where throwing would end the process: an unexpected
    // descriptor is only logged.
    const bool isAPD = descriptor == m_currentAPD;
    const bool isARD = descriptor == m_currentARD;
    if (isAPD) {
        m_currentAPD = m_implicitAPD.get();
    }
    if (isARD) {
        m_currentARD = m_implicitARD.get();
    }
    if (!isAPD && !isARD && m_log != nullptr) {
        try {
            m_log->LogError(kStatementNamespace, kStatementClass, "OnDescriptorDeleted",
                            "ExplAppDescNotFound");
        } catch (...) {
        }
    }
}

}  // namespace Orvex::ODBC
