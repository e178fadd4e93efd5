// Connection: the object behind one ODBC connection handle; it owns the statements and application
// descriptors allocated on it, keeps the transaction bookkeeping and the cursor names, and passes
// every call through its current connection state.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sqltypes.h>

#include "ODBC/DiagManager.h"
#include "ODBC/ITransactionListener.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IConnection;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class ICredentials;
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class ConnectionAttributes;
class ConnectionState;
class Descriptor;
class Environment;
class Statement;

// The ODBC methods never throw. Lock order: the main lock, the in-call lock, then a statement's locks,
// then the handle registries. The main lock serialises the calls except SQLCancel, which takes only
// the in-call lock so that it can reach a long call running on another thread. Cursor names have a
// leaf lock of their own: a statement sets its name while holding its own locks, and must not wait
// for the main lock that a connection call holds while it waits for that statement.
class Connection : public ITransactionListener {
public:
    // Ownership of both passes; credentials may be null.
    Connection(Environment& environment, Support::AutoPtr<DSI::IConnection> dataStoreConnection,
               Support::AutoPtr<Support::ICredentials> credentials);
    ~Connection() override;

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    SQLRETURN SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle, SQLHANDLE* outputHandle);
    SQLRETURN SQLBrowseConnectW(SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
                                SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength,
                                SQLSMALLINT* stringLength2Ptr);
    SQLRETURN SQLCancel(Statement& statement);
    SQLRETURN SQLCloseCursor(Statement& statement);
    SQLRETURN SQLConnectW(SQLWCHAR* serverName, SQLSMALLINT nameLength1, SQLWCHAR* userName,
                          SQLSMALLINT nameLength2, SQLWCHAR* authentication, SQLSMALLINT nameLength3);
    SQLRETURN SQLDisconnect(SQLHANDLE handle);
    SQLRETURN SQLDriverConnectW(SQLHWND windowHandle, SQLWCHAR* inConnectionString, SQLSMALLINT stringLength1,
                                SQLWCHAR* outConnectionString, SQLSMALLINT bufferLength,
                                SQLSMALLINT* stringLength2Ptr, SQLUSMALLINT driverCompletion);
    SQLRETURN SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT completionType);
    SQLRETURN SQLExecute(Statement& statement);
    SQLRETURN SQLExecDirectW(Statement& statement, SQLWCHAR* statementText, SQLINTEGER textLength);
    SQLRETURN SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle);
    SQLRETURN SQLFreeStmt(Statement& statement, SQLUSMALLINT option);
    SQLRETURN SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                SQLINTEGER* stringLength);
    SQLRETURN SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported);
    SQLRETURN SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER infoValue, SQLSMALLINT bufferLength,
                          SQLSMALLINT* stringLength);
    SQLRETURN SQLMoreResults(Statement& statement);
    SQLRETURN SQLNativeSqlW(SQLWCHAR* inStatementText, SQLINTEGER textLength1, SQLWCHAR* outStatementText,
                            SQLINTEGER bufferLength, SQLINTEGER* textLength2Ptr);
    SQLRETURN SQLPrepareW(Statement& statement, SQLWCHAR* statementText, SQLINTEGER textLength);
    SQLRETURN SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);
    // catalogFunctionId is the catalog function registry's identifier.
    SQLRETURN ExecuteCatalogFunction(Statement& statement, int32_t catalogFunctionId,
                                     std::vector<Support::Variant>& arguments);

    // The handle the driver registered this connection under (0 before that).
    SQLHANDLE GetHandle() const { return m_handle; }
    void SetHandle(SQLHANDLE handle) { m_handle = handle; }
    Environment& GetParentEnvironment() { return m_environment; }
    ConnectionAttributes& GetAttributes() { return *m_attributes; }
    DSI::IConnection& GetDataStoreConnection() { return *m_dataStoreConnection; }
    DiagManager& GetDiagManager() { return m_diagnostics; }
    Support::ILogger* GetLog() { return m_log; }
    Support::CriticalSection& GetMainLock() { return m_mainLock; }

    bool IsAutoCommit();
    // Called by the states with the main lock held.
    void SetAutoCommit(bool isAutoCommit);
    // Reads SQL_ATTR_AUTOCOMMIT; no value counts as on.
    void UpdateAutoCommit();
    bool IsInTransaction();
    bool SupportsTransactions();
    bool IsConnected();
    void SetManualCommitPending(bool isPending);

    // Opens a manual-commit transaction when none is open and autocommit is off. False when it could
    // not, with the reason posted on the statement's diagnostics (the connection's when none).
    bool BeginTransaction(Statement* statement);
    // Do nothing without an open transaction; throw "TransNotSupported" (HYC00) when the data source
    // has no transactions; else end it on the data source and tell the statements.
    void Commit(uint8_t endArgument);
    void Rollback(uint8_t endArgument);
    // Hands a pending transaction end to every statement, then forgets it.
    void EndStatementTransactions();

    void NotifyBeginTransaction() override;
    int32_t NotifyCommit(uint8_t endArgument) override;
    int32_t NotifyRollback(uint8_t endArgument) override;

    // The SQLGetInfo answer, owned by the connection or a data store property store; null when no
    // source has one. Later sources win: driver, environment, connection, the layer's own values.
    Support::AttributeData* GetInfoValue(SQLUSMALLINT infoType);

    // Applies the length limit and the uniqueness rule, then stores name on statement. Throws
    // "CursorNameTooLong" (34000) or "DuplicateCursorName" (3C000).
    void SetCursorNameForStatement(const Support::orvex_wstring& name, Statement& statement);

    bool HasOpenCursors();
    bool HasStatements();
    // The connection owns the statement from now on.
    void AddStatement(Support::AutoPtr<Statement> statement);
    // Deletes the statement; throws "InvalidStmt" for one that is not this connection's.
    void RemoveStatement(Statement* statement);
    // Deletes every statement and gives their handles back to the driver's registry.
    void DeleteAllStatements();
    void AddAppDescriptor(Support::AutoPtr<Descriptor> descriptor);
    // Deletes the descriptor; throws "InvalidExplAppDesc" for one that is not this connection's.
    void RemoveAppDescriptor(Descriptor* descriptor);
    std::vector<Descriptor*> GetAppDescriptors();
    void CloseOpenCursors();
    void UpdateLocale();

private:
    enum class Frame { Short, Long };

    // Runs work in the short or long call frame; work returns the call's code before the warning rule.
    template <class Work>
    SQLRETURN RunCall(const char* method, Frame frame, Work&& work);
    void InstallState(Support::AutoPtr<ConnectionState> next);
    SQLRETURN InstallAndAdjust(std::pair<Support::AutoPtr<ConnectionState>, SQLRETURN> result);
    SQLRETURN WithWarnings(SQLRETURN result);
    // Inside a catch: posts what was caught (unless post is false) and logs it; never throws.
    void ReportCurrentException(const char* method, bool post) noexcept;
    void LogEntrance(const char* method);
    // Runs after a connect call whatever its outcome; its own failures become warnings, so that the
    // answer the application gets still tells whether the connection is open.
    void RunPostConnect(SQLRETURN result, bool updateLocale);
    void ApplyPendingManualCommit();
    void AddDataSourceNameInfo();
    void PlaceInfoValues();
    void SetInCall(bool isInCall);

    SQLSMALLINT m_completionType = 0;
    Support::AutoPtr<DSI::IConnection> m_dataStoreConnection;
    DiagManager m_diagnostics;
    Support::AutoPtr<ConnectionState> m_state;
    std::vector<Support::AutoPtr<ConnectionState>> m_retiredStates;
    // Calls of this connection on the stack of the thread holding the main lock.
    int32_t m_callDepth = 0;
    Support::AutoPtr<ConnectionAttributes> m_attributes;
    Environment& m_environment;
    Support::ILogger* m_log = nullptr;
    std::vector<Support::AutoPtr<Descriptor>> m_appDescriptors;
    Support::CriticalSection m_mainLock;
    Support::CriticalSection m_inCallLock;
    Support::CriticalSection m_cursorNameLock;
    std::vector<Support::AutoPtr<Statement>> m_statements;
    std::map<SQLUSMALLINT, Support::AutoPtr<Support::AttributeData>> m_infoValues;
    std::string m_locale;
    bool m_isInTransaction = false;
    bool m_isTransactionEndPending = false;
    bool m_isAutoCommit = true;
    bool m_isInCall = false;
    uint8_t m_endArgument = 0;
    Support::AutoPtr<Support::ICredentials> m_credentials;
    bool m_isManualCommitPending = false;
    SQLHANDLE m_handle = nullptr;
};

}  // namespace Orvex::ODBC
