// Statement: the object behind an ODBC statement handle; it runs each statement call in a fixed frame
// around its current state object.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/DiagManager.h"
#include "ODBC/HandleGenerator.h"
#include "ODBC/IDescriptorDeleteListener.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ILogger;
class Variant;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class IDataEngine;
class IStatement;
}  // namespace Orvex::DSI

namespace Orvex::ODBC {

class AppDescriptor;
class Connection;
class ImplParamDescriptor;
class ImplRowDescriptor;
class QueryManagerBase;
class StatementAttributes;
class StatementState;

// Lock order: the connection's locks (for calls routed through it), the main lock, the in-call lock,
// then the attribute stores and descriptors. The in-call lock guards only the two cancel flags and the
// current state and query manager pointers, and a long call releases it while its state works, so that
// SQLCancel from another thread gets in. Cancel never touches what the running call owns: it raises a
// flag and asks the query manager to stop; the running call notices and cleans up on its own thread.
class Statement : public IDescriptorDeleteListener {
public:
    // Reserved cursor name prefixes, in the order they are checked; the first one also starts the
    // generated names.
    static const std::vector<Support::orvex_wstring>& ReservedCursorNamePrefixes();

    // Throws when the data store cannot make its statement or memory runs out; nothing half-built is
    // left behind.
    Statement(HandleValue handle, Connection& connection);
    ~Statement() override;

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // ODBC calls: the arguments as the application passed them, wide texts in the driver manager's
    // encoding. Each returns the call's SQLRETURN and never throws; diagnostics are on GetDiagManager.
    SQLRETURN SQLBindCol(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                         SQLLEN bufferLength, SQLLEN* strLenOrInd);
    SQLRETURN SQLBindParameter(SQLUSMALLINT parameterNumber, SQLSMALLINT inputOutputType,
                               SQLSMALLINT valueType, SQLSMALLINT parameterType, SQLULEN columnSize,
                               SQLSMALLINT decimalDigits, SQLPOINTER parameterValue, SQLLEN bufferLength,
                               SQLLEN* strLenOrInd);
    SQLRETURN SQLCancel();
    SQLRETURN SQLCloseCursor();
    SQLRETURN SQLColAttributeW(SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier,
                               SQLPOINTER characterAttribute, SQLSMALLINT bufferLength,
                               SQLSMALLINT* stringLength, SQLLEN* numericAttribute);
    SQLRETURN SQLDescribeColW(SQLUSMALLINT columnNumber, SQLWCHAR* columnName, SQLSMALLINT bufferLength,
                              SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                              SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
    SQLRETURN SQLDescribeParam(SQLUSMALLINT parameterNumber, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                               SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
    // Keeps the diagnostics of the call before: it runs as a side effect of the connection's commit.
    SQLRETURN EndTransaction(SQLSMALLINT completionType, bool endArgument);
    SQLRETURN SQLExecDirectW(SQLWCHAR* statementText, SQLINTEGER textLength);
    SQLRETURN SQLExecute();
    SQLRETURN SQLExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset, SQLULEN* rowCount,
                               SQLUSMALLINT* rowStatusArray);
    SQLRETURN SQLFetch();
    SQLRETURN SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset);
    SQLRETURN SQLFreeStmt(SQLUSMALLINT option);
    SQLRETURN SQLGetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength);
    // A NoDataException from below gives SQL_NO_DATA without a diagnostic.
    SQLRETURN SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                         SQLLEN bufferLength, SQLLEN* strLenOrInd);
    SQLRETURN SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                              SQLINTEGER* stringLength);
    SQLRETURN SQLMoreResults();
    SQLRETURN SQLNumParams(SQLSMALLINT* parameterCount);
    SQLRETURN SQLNumResultCols(SQLSMALLINT* columnCount);
    SQLRETURN SQLParamData(SQLPOINTER* valuePtr);
    SQLRETURN SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength);
    SQLRETURN SQLPutData(SQLPOINTER data, SQLLEN strLenOrInd);
    SQLRETURN SQLRowCount(SQLLEN* rowCount);
    SQLRETURN SQLSetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT nameLength);
    SQLRETURN SQLSetPos(SQLSETPOSIROW rowNumber, SQLUSMALLINT operation, SQLUSMALLINT lockType);
    SQLRETURN SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);
    // arguments is the catalog function's list in the order of its ODBC arguments; the checks may
    // rewrite an element.
    SQLRETURN ExecuteCatalogFunction(int32_t catalogFunctionId, std::vector<Support::Variant>& arguments);

    // The catalog functions: each builds its argument list (a NULL name stays NULL, an empty one empty)
    // and runs it through the connection. Defined in StatementCatalogFunctions.cpp.
    SQLRETURN SQLColumnPrivileges(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                                  const Support::orvex_wstring& table, const Support::orvex_wstring& column);
    SQLRETURN SQLColumns(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                         const Support::orvex_wstring& table, const Support::orvex_wstring& column);
    SQLRETURN SQLForeignKeys(const Support::orvex_wstring& pkCatalog, const Support::orvex_wstring& pkSchema,
                             const Support::orvex_wstring& pkTable, const Support::orvex_wstring& fkCatalog,
                             const Support::orvex_wstring& fkSchema, const Support::orvex_wstring& fkTable);
    SQLRETURN SQLGetTypeInfo(SQLSMALLINT dataType);
    SQLRETURN SQLPrimaryKeys(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                             const Support::orvex_wstring& table);
    SQLRETURN SQLProcedureColumns(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                                  const Support::orvex_wstring& procedure,
                                  const Support::orvex_wstring& column);
    SQLRETURN SQLProcedures(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                            const Support::orvex_wstring& procedure);
    SQLRETURN SQLSpecialColumns(SQLUSMALLINT identifierType, const Support::orvex_wstring& catalog,
                                const Support::orvex_wstring& schema, const Support::orvex_wstring& table,
                                SQLUSMALLINT scope, SQLUSMALLINT nullable);
    SQLRETURN SQLStatistics(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                            const Support::orvex_wstring& table, SQLUSMALLINT unique, SQLUSMALLINT reserved);
    SQLRETURN SQLTablePrivileges(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                                 const Support::orvex_wstring& table);
    SQLRETURN SQLTables(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                        const Support::orvex_wstring& table, const Support::orvex_wstring& tableType);
    // Appends the catalog argument; a NULL catalog becomes the current catalog where catalogs exist and
    // names are patterns, escaped for pattern use when asPattern is set.
    void AddCatalogArgument(const Support::orvex_wstring& catalog, bool asPattern,
                            std::vector<Support::Variant>& arguments);
    // The connection's current catalog, NULL when it has none.
    Support::orvex_wstring GetCurrentCatalog(bool asPattern);
    // The NULL-name and length checks, then the catalog, schema and bookmark support checks of a catalog
    // call; the first that fails throws its ErrorException (HY009, HY090 or HYC00).
    void CheckCatalogArguments(int32_t catalogFunctionId, const std::vector<Support::Variant>& arguments,
                               bool metadataId);
    void CheckCatalogFeatureSupport(int32_t catalogFunctionId,
                                    const std::vector<Support::Variant>& arguments);

    bool HasOpenCursor();
    // Throws OperationCanceledException "OperationCanceled" (HY008) when SQLCancel arrived during the
    // running call; states call it before work that cannot be interrupted.
    void CheckCanceled();
    bool IsInCancelableCall();
    // Whether one of the long calls is running right now (on any thread).
    bool IsInCall() { return IsInCancelableCall(); }
    // Deletes the current state and installs next; a null next keeps the current state.
    void SetState(Support::AutoPtr<StatementState> next);
    // Deletes the current query manager unless it is the one given.
    void SetQueryManager(Support::AutoPtr<QueryManagerBase> queryManager);
    void SetPrepared(bool isPrepared) { m_isPrepared = isPrepared; }
    bool IsPrepared() const { return m_isPrepared; }

    HandleValue GetHandle() const { return m_handle; }
    Connection& GetConnection() { return m_connection; }
    DSI::IStatement& GetDataStoreStatement() { return *m_dataStoreStatement; }
    // Null before the first direct execution, preparation or catalog call.
    DSI::IDataEngine* GetDataEngine() { return m_dataEngine.get(); }
    Support::ILogger* GetLog() { return m_log; }
    DiagManager& GetDiagManager() { return m_diagManager; }
    StatementAttributes& GetAttributes() { return *m_attributes; }
    Support::CriticalSection& GetMainLock() { return m_mainLock; }
    // Null when the statement holds no query manager.
    QueryManagerBase* GetQueryManager() { return m_queryManager.get(); }

    ImplParamDescriptor& GetIPD() { return *m_ipd; }
    ImplRowDescriptor& GetIRD() { return *m_ird; }
    AppDescriptor& GetImplicitAPD() { return *m_implicitAPD; }
    AppDescriptor& GetImplicitARD() { return *m_implicitARD; }
    AppDescriptor& GetCurrentAPD() { return *m_currentAPD; }
    AppDescriptor& GetCurrentARD() { return *m_currentARD; }
    // Also registers and unregisters the statement as the delete listener of explicit descriptors.
    void SetCurrentAPD(AppDescriptor& descriptor);
    void SetCurrentARD(AppDescriptor& descriptor);
    bool IsImplicitAPD(const Descriptor& descriptor) const;
    bool IsImplicitARD(const Descriptor& descriptor) const;

    const Support::orvex_wstring& GetCursorName() const { return m_cursorName; }
    // The connection has already checked length and uniqueness. A reserved prefix (case-sensitive)
    // throws "CursorNameBeginWithReservedPrefix" (34000) and keeps the old name.
    void SetCursorName(const Support::orvex_wstring& name);

    // The current APD or ARD falls back to the implicit one. Never throws.
    void OnDescriptorDeleted(Descriptor* descriptor) override;

private:
    class ShortFrame;
    class LongFrame;

    template <class Body>
    SQLRETURN RunShort(const char* functionName, bool clearDiagnostics, Body&& body);
    template <class Body>
    SQLRETURN RunLong(const char* functionName, bool remakeDataEngine, Body&& body);
    // Installs the next state of a result and hands back its code.
    SQLRETURN Install(std::pair<Support::AutoPtr<StatementState>, SQLRETURN> result);
    void CreateDescriptors();
    void ReleaseDescriptorHandles() noexcept;
    // other is the statement's other application descriptor: a descriptor in both roles keeps
    // listening until it has left both.
    void InstallAppDescriptor(AppDescriptor*& current, AppDescriptor* other, AppDescriptor& descriptor);
    // For the catch blocks of the frames: posts (when post is set) and logs what is being handled and
    // answers SQL_ERROR.
    SQLRETURN HandleException(const char* functionName, bool post);
    void Report(Support::ErrorException& error, const char* functionName, bool post) noexcept;
    // SQL_SUCCESS becomes SQL_SUCCESS_WITH_INFO when the call added records to the recordsBefore it
    // found.
    SQLRETURN AdjustForWarnings(SQLRETURN rc, int32_t recordsBefore);
    void RemakeDataEngine();

    HandleValue m_handle;
    Connection& m_connection;
    DiagManager m_diagManager;
    Support::ILogger* m_log = nullptr;
    Support::CriticalSection m_mainLock;
    Support::CriticalSection m_inCallLock;
    // Written under the in-call lock, but read without it by CheckCanceled: an execution asks while it
    // holds the statement's descriptors, and SQLCancel takes the in-call lock first.
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<bool> m_inCancelableCall{false};
    bool m_isPrepared = false;
    Support::orvex_wstring m_cursorName;
    Support::AutoPtr<DSI::IStatement> m_dataStoreStatement;
    Support::AutoPtr<StatementAttributes> m_attributes;
    Support::AutoPtr<ImplParamDescriptor> m_ipd;
    Support::AutoPtr<ImplRowDescriptor> m_ird;
    Support::AutoPtr<AppDescriptor> m_implicitAPD;
    Support::AutoPtr<AppDescriptor> m_implicitARD;
    AppDescriptor* m_currentAPD = nullptr;
    AppDescriptor* m_currentARD = nullptr;
    Support::AutoPtr<DSI::IDataEngine> m_dataEngine;
    // The engine the query manager came from, while a newer one is current.
    Support::AutoPtr<DSI::IDataEngine> m_retiredDataEngine;
    Support::AutoPtr<QueryManagerBase> m_queryManager;
    Support::AutoPtr<StatementState> m_state;
};

}  // namespace Orvex::ODBC
