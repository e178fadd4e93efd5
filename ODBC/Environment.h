// Environment: the object behind one ODBC environment handle; it owns the connections made on it and
// counts their open manual-commit transactions.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include <sqltypes.h>

#include "ODBC/DiagManager.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::DSI {
class IEnvironment;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class ILogger;
class IMessageSource;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class Connection;
class EnvironmentAttributes;
class EnvironmentState;

// The ODBC methods never throw: every failure becomes a diagnostic record and the return code. Lock
// order: the environment lock, then a connection's locks, then the handle registries.
class Environment {
public:
    explicit Environment(Support::AutoPtr<DSI::IEnvironment> dataStoreEnvironment);
    ~Environment();

    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    SQLRETURN SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle, SQLHANDLE* outputHandle);
    SQLRETURN SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT completionType);
    SQLRETURN SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle);
    SQLRETURN SQLGetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                            SQLINTEGER* stringLength);
    SQLRETURN SQLSetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);

    Support::IMessageSource* GetMessageSource();
    EnvironmentAttributes& GetAttributes() { return *m_attributes; }
    DSI::IEnvironment& GetDataStoreEnvironment() { return *m_dataStoreEnvironment; }
    DiagManager& GetDiagManager() { return m_diagnostics; }
    Support::ILogger* GetLog() { return m_log; }
    Support::CriticalSection& GetLock() { return m_lock; }

    // Called by the states under the environment lock; the environment owns the connection from now on.
    void AddConnection(Support::AutoPtr<Connection> connection);
    // Deletes the connection; nothing happens for one that is not this environment's.
    void RemoveConnection(Connection* connection);
    int64_t GetConnectionCount();

    // Counts one more open manual-commit transaction; throws "MultipleTransNotSupported" when the
    // data source allows one at a time and another connection has one, "TransNotSupported" (HYC00)
    // when it has no transactions. The count is left unchanged when it throws.
    void RegisterTransaction(Connection& connection);
    // Never goes below zero.
    void UnregisterTransaction();
    int32_t GetOpenTransactionCount();

    // Ends the transaction of every connection that has one, in allocation order, stopping at the
    // first that does not answer SQL_SUCCESS and returning its code.
    SQLRETURN CommitAllConnections(SQLHANDLE handle);
    SQLRETURN RollbackAllConnections(SQLHANDLE handle);

private:
    template <class Work>
    SQLRETURN Run(const char* method, bool isAttributeCall, SQLINTEGER attribute, Work&& work);
    // Inside a catch: posts what was caught (or the error it stands for) and logs it.
    void PostCurrentException(const char* method) noexcept;
    SQLRETURN WithWarnings(SQLRETURN result);
    SQLRETURN EndAllConnections(SQLHANDLE handle, SQLSMALLINT completionType);

    Support::AutoPtr<DSI::IEnvironment> m_dataStoreEnvironment;
    // Connections change it while holding only their own lock, so it has its own leaf lock: taking
    // the environment lock there would invert the environment-before-connection order.
    std::mutex m_transactionCountLock;
    int32_t m_openTransactionCount = 0;
    Support::AutoPtr<EnvironmentState> m_state;
    Support::ILogger* m_log = nullptr;
    DiagManager m_diagnostics;
    Support::AutoPtr<EnvironmentAttributes> m_attributes;
    Support::CriticalSection m_lock;
    std::vector<Support::AutoPtr<Connection>> m_connections;
};

}  // namespace Orvex::ODBC
