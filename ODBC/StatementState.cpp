#include "ODBC/StatementState.h"

#include <climits>
#include <new>

#include "DSI/IColumns.h"
#include "DSI/IConnection.h"
#include "DSI/IDataEngine.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "DSI/IStatement.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/CatalogFunctionRegistry.h"
#include "ODBC/CatalogQueryManager.h"
#include "ODBC/Connection.h"
#include "ODBC/CopyStringToOutputBuffer.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryExecution.h"
#include "ODBC/QueryManager.h"
#include "ODBC/ResolveCatalogFunctionId.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState2.h"
#include "ODBC/StatementState3.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::ODBC {

using Support::AutoPtr;
using Support::ErrorException;
using Support::orvex_wstring;

namespace {

constexpr const char* kStatementStateNamespace = "Orvex::ODBC";
constexpr const char* kStatementStateClass = "StatementState";

// The data store driver property that asks for the native-SQL translation before a prepare.
constexpr int32_t kNativeSqlBeforePrepareKey = 10;

uint64_t ReadNumber(const Support::AttributeData* data) {
    return data == nullptr ? 0 : StatementAttributes::ReadUnsigned(*data);
}

// A text SQLGetInfo answer of the connection; empty when it has none.
orvex_wstring InfoText(Connection& connection, SQLUSMALLINT infoType) {
    const Support::AttributeData* data = connection.GetInfoValue(infoType);
    if (data == nullptr || data->GetType() != Support::ATTR_WSTRING || data->GetWStringValue() == nullptr) {
        return orvex_wstring("");
    }
    return *data->GetWStringValue();
}

bool IsTrue(const Support::AttributeData& data) {
    return StatementAttributes::ReadUnsigned(data) == SQL_TRUE;
}

}  // namespace

StatementState::StatementState(Statement& statement) : m_statement(statement) {}

StatementState::~StatementState() = default;

void StatementState::LogEntrance(const char* className, const char* functionName) {
    Support::ILogger* log = m_statement.GetLog();
    if (log != nullptr && log->GetLogLevel() > Support::LOG_DEBUG) {
        log->LogFunctionEntrance(kStatementStateNamespace, className, functionName);
    }
}

void StatementState::Fail(int32_t diagState, const char* messageKey) {
    throw ErrorException(static_cast<Support::DiagState>(diagState), Support::ODBC_COMPONENT_ID, messageKey);
}

void StatementState::PostAndLog(ErrorException& exception, const char* className, const char* functionName) {
    try {
        m_statement.GetDiagManager().PostError(exception);
    } catch (...) {
    }
    try {
        if (Support::ILogger* log = m_statement.GetLog()) {
            log->LogErrorException(kStatementStateNamespace, className, functionName, exception);
        }
    } catch (...) {
    }
}

void StatementState::PostCurrentException(const char* className, const char* functionName) {
    try {
        throw;
    } catch (ErrorException& error) {
        PostAndLog(error, className, functionName);
    } catch (const std::bad_alloc&) {
        ErrorException error(static_cast<Support::DiagState>(StatementDiag::MemoryAllocation),
                             Support::ODBC_COMPONENT_ID, "MemAllocErr");
        PostAndLog(error, className, functionName);
    } catch (...) {
        ErrorException error(static_cast<Support::DiagState>(StatementDiag::GeneralError),
                             Support::ODBC_COMPONENT_ID, "GenErr");
        PostAndLog(error, className, functionName);
    }
}

StatementState::Next StatementState::SQLCancel() {
    LogEntrance(kStatementStateClass, "SQLCancel");
    // An idle statement has nothing to stop. A running call is only asked to stop: it notices and
    // cleans up on its own thread.
    if (m_statement.IsInCancelableCall()) {
        if (QueryManagerBase* queryManager = m_statement.GetQueryManager()) {
            queryManager->Cancel();
        } else if (DSI::IDataEngine* engine = m_statement.GetDataEngine()) {
            // A catalog function makes its whole result before a query manager exists.
            engine->CancelCatalogResult();
        }
    }
    return nullptr;
}

StatementState::Next StatementState::SQLCloseCursor() {
    LogEntrance(kStatementStateClass, "SQLCloseCursor");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

void StatementState::SQLDescribeParam(SQLUSMALLINT, SQLSMALLINT*, SQLULEN*, SQLSMALLINT*, SQLSMALLINT*) {
    LogEntrance(kStatementStateClass, "SQLDescribeParam");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementState::SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*) {
    LogEntrance(kStatementStateClass, "SQLExtendedFetch");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Next StatementState::SQLFreeStmt(SQLUSMALLINT option) {
    LogEntrance(kStatementStateClass, "SQLFreeStmt");
    int16_t noRecords = 0;
    switch (option) {
    case SQL_CLOSE:
    case SQL_DROP:
        break;
    case SQL_UNBIND: {
        AppDescriptor& ard = m_statement.GetCurrentARD();
        ard.SetHeaderField(SQL_DESC_COUNT, &noRecords);
        ard.MarkBindingsChanged();
        break;
    }
    case SQL_RESET_PARAMS:
        m_statement.GetCurrentAPD().SetHeaderField(SQL_DESC_COUNT, &noRecords);
        m_statement.GetIPD().ForgetApplicationDescriptions();
        break;
    default:
        Fail(StatementDiag::InvalidAttributeIdentifier, "InvalidFreeStmtOptionIdent");
    }
    return nullptr;
}

void StatementState::SQLGetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT bufferLength,
                                       SQLSMALLINT* nameLength) {
    LogEntrance(kStatementStateClass, "SQLGetCursorNameW");
    CopyStringToOutputBuffer(m_statement.GetCursorName(), true, cursorName, bufferLength, nameLength,
                             &m_statement.GetDiagManager(), nullptr);
}

void StatementState::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength) {
    LogEntrance(kStatementStateClass, "SQLGetStmtAttrW");
    m_statement.GetAttributes().GetAttribute(attribute, value, bufferLength, stringLength);
}

StatementState::Result StatementState::SQLParamData(SQLPOINTER*) {
    LogEntrance(kStatementStateClass, "SQLParamData");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementState::SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) {
    LogEntrance(kStatementStateClass, "SQLPrepareW");
    // The text is checked before the old prepared statement is dropped, so that a call refused for
    // its arguments leaves the statement as usable as it was.
    const orvex_wstring text = ConvertStatementText(statementText, textLength);
    m_statement.SetQueryManager(nullptr);
    m_statement.SetQueryManager(InternalPrepare(text, false));
    m_statement.SetPrepared(true);
    return {nullptr, SQL_SUCCESS};
}

StatementState::Result StatementState::SQLPutData(SQLPOINTER, SQLLEN) {
    LogEntrance(kStatementStateClass, "SQLPutData");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

SQLRETURN StatementState::SQLRowCount(SQLLEN* rowCount) {
    LogEntrance(kStatementStateClass, "SQLRowCount");
    if (rowCount == nullptr) {
        return SQL_SUCCESS;
    }
    QueryManagerBase* queryManager = m_statement.GetQueryManager();
    if (queryManager == nullptr) {
        throw ODBCInternalException("InvalidQueryMgr");
    }
    DSI::IResult* result = queryManager->GetCurrentResult();
    if (result == nullptr) {
        throw ODBCInternalException("InvalidExecResults");
    }
    *rowCount = result->HasRowCount() ? static_cast<SQLLEN>(result->GetRowCount()) : -1;
    return SQL_SUCCESS;
}

void StatementState::SQLSetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT nameLength) {
    LogEntrance(kStatementStateClass, "SQLSetCursorNameW");
    if (cursorName == nullptr) {
        Fail(StatementDiag::InvalidArgumentValue, "InvalidNullPtr");
    }
    if (nameLength < 0 && nameLength != SQL_NTS) {
        Fail(StatementDiag::InvalidStringOrBufferLength, "InvalidStrOrBuffLen");
    }
    const int32_t byteLength = nameLength == SQL_NTS ? SQL_NTS : static_cast<int32_t>(nameLength) * 2;
    const orvex_wstring name(cursorName, byteLength, orvex_wstring::GetDriverManagerEncoding());
    m_statement.GetConnection().SetCursorNameForStatement(name, m_statement);
}

void StatementState::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    LogEntrance(kStatementStateClass, "SQLSetStmtAttrW");
    m_statement.GetAttributes().SetAttribute(attribute, value, stringLength);
}

bool StatementState::HasOpenCursor() {
    LogEntrance(kStatementStateClass, "HasOpenCursor");
    return false;
}

orvex_wstring StatementState::ConvertStatementText(SQLWCHAR* statementText, SQLINTEGER textLength) {
    if (statementText == nullptr) {
        Fail(StatementDiag::InvalidArgumentValue, "InvalidNullPtr");
    }
    // Lengths count UTF-16 code units; the byte count must stay within the string's 32-bit sizes.
    if ((textLength < 0 && textLength != SQL_NTS) || textLength > INT32_MAX / 2) {
        Fail(StatementDiag::InvalidStringOrBufferLength, "InvalidStrOrBuffLen");
    }
    const int32_t byteLength = textLength == SQL_NTS ? SQL_NTS : textLength * 2;
    return orvex_wstring(statementText, byteLength, orvex_wstring::GetDriverManagerEncoding());
}

AutoPtr<QueryManager> StatementState::InternalPrepare(const orvex_wstring& text, bool direct) {
    Support::ILogger* log = m_statement.GetLog();
    // Statement texts can carry passwords and personal data: they are written whole only to a trace
    // log. Below it the data engine logs the text with its literals masked.
    if (log != nullptr && log->GetLogLevel() >= Support::LOG_TRACE) {
        const std::string utf8 = text.GetAsEncodedString(Support::ENC_UTF8);
        log->LogTrace(kStatementStateNamespace, kStatementStateClass, "InternalPrepare",
                      "Preparing query: %s", utf8.c_str());
    }

    orvex_wstring sql = text;
    DSI::IConnection* dataStoreConnection = m_statement.GetDataStoreStatement().GetParentConnection();
    DSI::IDriver* dataStoreDriver = dataStoreConnection->GetParentEnvironment()->GetParentDriver();
    if (ReadNumber(dataStoreDriver->GetProperty(kNativeSqlBeforePrepareKey)) == 1) {
        dataStoreConnection->ToNativeSQL(text, sql);
    }

    DSI::IDataEngine* engine = m_statement.GetDataEngine();
    if (engine == nullptr) {
        throw ODBCInternalException("InvalidDataEngine");
    }
    if (direct) {
        engine->NotifyDirectExecute();
    }
    AutoPtr<QueryManager> queryManager(new QueryManager(engine->Prepare(sql), m_statement));

    if (!direct) {
        if (IsTrue(m_statement.GetAttributes().GetAttributeData(SQL_ATTR_ENABLE_AUTO_IPD))) {
            ImplParamDescriptor& ipd = m_statement.GetIPD();
            ipd.ClearRecords();
            ipd.PopulateParameters(queryManager->GetExecutor());
        }
        DSI::IResult* result = queryManager->GetCurrentResult();
        m_statement.GetIRD().SetResultColumns(result == nullptr ? nullptr : result->GetSelectColumns());
    }
    return queryManager;
}

SQLRETURN StatementState::InternalExecute(QueryManager& queryManager) {
    Support::CriticalSectionLock apdLock(m_statement.GetCurrentAPD().GetLock());
    Support::CriticalSectionLock ipdLock(m_statement.GetIPD().GetLock());

    QueryExecution& execution = queryManager.GetExecution();
    execution.Reset();
    execution.CheckParameterBindings();
    m_statement.GetCurrentAPD().CaptureBindOffset();
    if (execution.FindNextDataAtExecParameter()) {
        return SQL_NEED_DATA;
    }
    m_statement.CheckCanceled();
    const SQLRETURN rc = execution.Execute();
    DSI::IResult* result = queryManager.GetCurrentResult();
    m_statement.GetIRD().SetResultColumns(result == nullptr ? nullptr : result->GetSelectColumns());
    return rc;
}

SQLRETURN StatementState::InternalExecDirect(SQLWCHAR* statementText, SQLINTEGER textLength) {
    const orvex_wstring text = ConvertStatementText(statementText, textLength);
    m_statement.SetPrepared(false);
    m_statement.SetQueryManager(nullptr);
    try {
        AutoPtr<QueryManager> prepared = InternalPrepare(text, true);
        QueryManager& queryManager = *prepared;
        m_statement.SetQueryManager(std::move(prepared));
        const SQLRETURN rc = InternalExecute(queryManager);
        if (rc == SQL_ERROR) {
            m_statement.SetQueryManager(nullptr);
        }
        return rc;
    } catch (...) {
        m_statement.SetQueryManager(nullptr);
        throw;
    }
}

void StatementState::RunCatalogFunction(int32_t catalogFunctionId, std::vector<Support::Variant>& arguments) {
    LogEntrance(kStatementStateClass, "ExecuteCatalogFunction");
    Statement& statement = m_statement;
    const bool metadataId = IsTrue(statement.GetAttributes().GetAttributeData(SQL_ATTR_METADATA_ID));
    statement.CheckCatalogArguments(catalogFunctionId, arguments, metadataId);
    statement.CheckCatalogFeatureSupport(catalogFunctionId, arguments);
    const DSI::MetadataTableID table = CatalogFunctionRegistry::GetInstance().GetMetadataTableID(
        ResolveCatalogFunctionId(static_cast<CatalogFunctionId>(catalogFunctionId), arguments, metadataId));
    if (table == DSI::DSI_SCHEMAONLY_METADATA) {
        // The schemas of the current catalog, its name taken as it is, not as a pattern.
        arguments[0] = Support::Variant(statement.GetCurrentCatalog(false));
    }

    statement.SetQueryManager(nullptr);
    DSI::IDataEngine* engine = statement.GetDataEngine();
    if (engine == nullptr) {
        throw ODBCInternalException("InvalidDataEngine");
    }
    Connection& connection = statement.GetConnection();
    AutoPtr<DSI::IResult> result =
        engine->CreateCatalogResult(table, arguments, InfoText(connection, SQL_SEARCH_PATTERN_ESCAPE),
                                    InfoText(connection, SQL_IDENTIFIER_QUOTE_CHAR), metadataId);
    statement.GetIRD().SetResultColumns(result->GetSelectColumns());
    statement.SetQueryManager(
        AutoPtr<QueryManagerBase>(new CatalogQueryManager(std::move(result), statement)));
    statement.SetPrepared(false);
}

bool StatementState::HasResultSet() {
    QueryManagerBase* queryManager = m_statement.GetQueryManager();
    if (queryManager == nullptr) {
        return false;
    }
    DSI::IResult* result = queryManager->GetCurrentResult();
    return result != nullptr && result->GetResultType() == DSI::RESULT_TYPE_ROW_SET;
}

QueryManager& StatementState::GetQueryManager() {
    auto* queryManager = dynamic_cast<QueryManager*>(m_statement.GetQueryManager());
    if (queryManager == nullptr) {
        throw ODBCInternalException("InvalidQueryMgr");
    }
    return *queryManager;
}

StatementState::Result StatementState::EnterAfterExecDirect(SQLRETURN rc) {
    try {
        const bool resultSet = HasResultSet();
        if (rc == SQL_NEED_DATA) {
            const auto kind = resultSet ? StatementStateNeedData::DirectWithResultSet
                                        : StatementStateNeedData::DirectWithoutResultSet;
            return {Next(new StatementState8(m_statement, kind)), SQL_NEED_DATA};
        }
        if (resultSet) {
            return {Next(new StatementState5(m_statement)), rc};
        }
        return {Next(new StatementState4(m_statement)), rc};
    } catch (...) {
        m_statement.SetQueryManager(nullptr);
        throw;
    }
}

StatementState::Result StatementState::ExecDirectReplacing(const char* className, SQLWCHAR* statementText,
                                                           SQLINTEGER textLength) {
    SQLRETURN rc = SQL_ERROR;
    try {
        rc = InternalExecDirect(statementText, textLength);
    } catch (...) {
        m_statement.SetQueryManager(nullptr);
        PostCurrentException(className, "SQLExecDirectW");
        return {Next(new StatementState1(m_statement)), SQL_ERROR};
    }
    return EnterAfterExecDirect(rc);
}

StatementState::Result StatementState::PrepareReplacing(const char* className, SQLWCHAR* statementText,
                                                        SQLINTEGER textLength, bool keepOnArgumentError) {
    try {
        StatementState::SQLPrepareW(statementText, textLength);
        return {MakePreparedState(), SQL_SUCCESS};
    } catch (ErrorException& error) {
        const int32_t state = error.GetDiagState();
        const bool argumentError = state == StatementDiag::InvalidArgumentValue ||
                                   state == StatementDiag::InvalidStringOrBufferLength;
        if (keepOnArgumentError && argumentError && m_statement.GetQueryManager() != nullptr) {
            throw;
        }
        PostAndLog(error, className, "SQLPrepareW");
    } catch (...) {
        PostCurrentException(className, "SQLPrepareW");
    }
    return {Next(new StatementState1(m_statement)), SQL_ERROR};
}

StatementState::Next StatementState::MakePreparedState() {
    if (HasResultSet()) {
        return Next(new StatementState3(m_statement));
    }
    return Next(new StatementState2(m_statement));
}

StatementState::Result StatementState::MoveToNextResult(bool fromCursor) {
    QueryManagerBase* queryManager = m_statement.GetQueryManager();
    if (queryManager == nullptr) {
        throw ODBCInternalException("InvalidQueryMgr");
    }
    if (queryManager->MoveToNextResult()) {
        DSI::IResult* result = queryManager->GetCurrentResult();
        if (result == nullptr) {
            throw ODBCInternalException("InvalidStmtResultType");
        }
        m_statement.GetIRD().SetResultColumns(result->GetSelectColumns());
        switch (result->GetResultType()) {
        case DSI::RESULT_TYPE_ROW_SET:
            return {Next(new StatementState5(m_statement)), SQL_SUCCESS};
        case DSI::RESULT_TYPE_ROW_COUNT:
            return {fromCursor ? Next(new StatementState4(m_statement)) : nullptr, SQL_SUCCESS};
        default:
            throw ODBCInternalException("InvalidStmtResultType");
        }
    }
    if (!m_statement.IsPrepared()) {
        return {Next(new StatementState1(m_statement)), SQL_NO_DATA};
    }
    if (fromCursor) {
        return {Next(new StatementState3(m_statement)), SQL_NO_DATA};
    }
    return {Next(new StatementState2(m_statement)), SQL_NO_DATA};
}

uint16_t StatementState::GetCursorBehavior(SQLSMALLINT completionType) {
    SQLUSMALLINT infoType = 0;
    if (completionType == SQL_COMMIT) {
        infoType = SQL_CURSOR_COMMIT_BEHAVIOR;
    } else if (completionType == SQL_ROLLBACK) {
        infoType = SQL_CURSOR_ROLLBACK_BEHAVIOR;
    } else {
        Fail(StatementDiag::GeneralError, "InvalidTransType");
    }
    // A data source that does not say keeps cursors: nothing is thrown away on a guess.
    const Support::AttributeData* behavior = m_statement.GetConnection().GetInfoValue(infoType);
    return behavior == nullptr ? SQL_CB_PRESERVE : static_cast<uint16_t>(ReadNumber(behavior));
}

bool StatementState::IsCursorAttribute(SQLINTEGER attribute) {
    switch (attribute) {
    case SQL_ATTR_CURSOR_TYPE:
    case SQL_ATTR_CONCURRENCY:
    case SQL_ATTR_SIMULATE_CURSOR:
    case SQL_ATTR_USE_BOOKMARKS:
    case SQL_ATTR_CURSOR_SCROLLABLE:
    case SQL_ATTR_CURSOR_SENSITIVITY:
        return true;
    default:
        return false;
    }
}

StatementState::Result StatementState::CatalogReplacing(const char* className, int32_t catalogFunctionId,
                                                        std::vector<Support::Variant>& arguments) {
    try {
        RunCatalogFunction(catalogFunctionId, arguments);
        return {Next(new StatementState5(m_statement)), SQL_SUCCESS};
    } catch (...) {
        PostCurrentException(className, "ExecuteCatalogFunction");
        return {Next(new StatementState1(m_statement)), SQL_ERROR};
    }
}

void StatementState::SetNonCursorAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength,
                                           int32_t refusalState, const char* refusalKey) {
    if (IsCursorAttribute(attribute)) {
        Fail(refusalState, refusalKey);
    }
    m_statement.GetAttributes().SetAttribute(attribute, value, stringLength);
}

}  // namespace Orvex::ODBC
