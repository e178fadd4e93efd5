#include "ODBC/Environment.h"

#include <algorithm>
#include <new>
#include <string_view>

#include <sql.h>
#include <sqlext.h>

#include "DSI/IEnvironment.h"
#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/EnvironmentState1Allocated.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::ODBC {

using Support::AutoPtr;
using Support::CriticalSectionLock;

namespace {

constexpr Support::DiagState kEnvironmentOutOfMemory = static_cast<Support::DiagState>(64);    // HY001
constexpr Support::DiagState kEnvironmentNotSupported = static_cast<Support::DiagState>(101);  // HYC00
constexpr const char* kEnvironmentNamespace = "Orvex::ODBC";
constexpr const char* kEnvironmentClass = "Environment";

}  // namespace

Environment::Environment(AutoPtr<DSI::IEnvironment> dataStoreEnvironment)
    : m_dataStoreEnvironment(std::move(dataStoreEnvironment)),
      m_log(m_dataStoreEnvironment->GetLog()),
      m_diagnostics(m_dataStoreEnvironment->GetMessageSource(), Support::orvex_wstring(u""),
                    Support::orvex_wstring(u"")) {
    m_state.reset(new EnvironmentState1Allocated(*this));
    m_attributes.reset(new EnvironmentAttributes(*this));
}

Environment::~Environment() {
    // Connections go first: each still reads the attributes and the data store environment. Their
    // handles go before them, so that a later call with one is refused rather than reaching freed memory.
    for (AutoPtr<Connection>& connection : m_connections) {
        if (connection->GetHandle() != nullptr) {
            Driver::GetInstance().UnregisterConnection(connection->GetHandle());
        }
        connection.reset();
    }
    m_connections.clear();
    m_state.reset();
    m_attributes.reset();
    m_dataStoreEnvironment.reset();
}

// The frame shared by the five ODBC methods. Each method runs its work through Run, which turns every
// exception into a diagnostic record and SQL_ERROR.
template <class Work>
SQLRETURN Environment::Run(const char* method, bool isAttributeCall, SQLINTEGER attribute, Work&& work) {
    try {
        if (m_log != nullptr && m_log->GetLogLevel() > Support::LOG_DEBUG) {
            m_log->LogFunctionEntrance(kEnvironmentNamespace, kEnvironmentClass, method);
        }
        m_diagnostics.Clear();
        if (isAttributeCall && m_log != nullptr) {
            m_log->LogInfo(kEnvironmentNamespace, kEnvironmentClass, method, "Attribute: %d",
                           static_cast<int>(attribute));
        }
        CriticalSectionLock lock(m_lock);
        return work();
    } catch (NoDataException&) {
        if (method == std::string_view("SQLGetEnvAttr")) {
            return SQL_NO_DATA;
        }
        PostCurrentException(method);
    } catch (...) {
        PostCurrentException(method);
    }
    return SQL_ERROR;
}

void Environment::PostCurrentException(const char* method) noexcept {
    try {
        try {
            throw;
        } catch (Support::ErrorException& exception) {
            m_diagnostics.PostError(exception);
            if (m_log != nullptr) {
                m_log->LogErrorException(kEnvironmentNamespace, kEnvironmentClass, method, exception);
            }
        } catch (std::bad_alloc&) {
            Support::ErrorException exception(kEnvironmentOutOfMemory, Support::ODBC_COMPONENT_ID,
                                              u"MemAllocErr");
            m_diagnostics.PostError(exception);
        } catch (...) {
            Support::ErrorException exception(Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID,
                                              u"GenErr");
            m_diagnostics.PostError(exception);
        }
    } catch (...) {
        // Posting failed too (no memory left): the caller still answers SQL_ERROR.
    }
}

// Diagnostics were cleared when the call began, so a record left on a successful call is a warning.
SQLRETURN Environment::WithWarnings(SQLRETURN result) {
    if (result == SQL_SUCCESS && m_diagnostics.GetRecordCount() > 0) {
        return SQL_SUCCESS_WITH_INFO;
    }
    return result;
}

SQLRETURN Environment::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                      SQLHANDLE* outputHandle) {
    return Run("SQLAllocHandle", false, 0, [&] {
        EnvironmentStateResult result = m_state->SQLAllocHandle(handleType, inputHandle, outputHandle);
        if (result.first) {
            m_state = std::move(result.first);
        }
        return WithWarnings(result.second);
    });
}

SQLRETURN Environment::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT completionType) {
    return Run("SQLEndTran", false, 0, [&] {
        EnvironmentStateResult result = m_state->SQLEndTran(handleType, handle, completionType);
        if (result.first) {
            m_state = std::move(result.first);
        }
        return WithWarnings(result.second);
    });
}

SQLRETURN Environment::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    return Run("SQLFreeHandle", false, 0, [&] {
        AutoPtr<EnvironmentState> next = m_state->SQLFreeHandle(handleType, handle);
        if (next) {
            m_state = std::move(next);
        }
        return SQLRETURN(SQL_SUCCESS);
    });
}

SQLRETURN Environment::SQLGetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength) {
    return Run("SQLGetEnvAttr", true, attribute, [&] {
        m_state->SQLGetEnvAttr(attribute, value, bufferLength, stringLength);
        return WithWarnings(SQL_SUCCESS);
    });
}

SQLRETURN Environment::SQLSetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    return Run("SQLSetEnvAttr", true, attribute, [&] {
        m_state->SQLSetEnvAttr(attribute, value, stringLength);
        return WithWarnings(SQL_SUCCESS);
    });
}

Support::IMessageSource* Environment::GetMessageSource() {
    if (m_log != nullptr && m_log->GetLogLevel() > Support::LOG_DEBUG) {
        m_log->LogFunctionEntrance(kEnvironmentNamespace, kEnvironmentClass, "GetMessageSource");
    }
    return m_dataStoreEnvironment->GetMessageSource();
}

void Environment::AddConnection(AutoPtr<Connection> connection) {
    m_connections.push_back(std::move(connection));
}

void Environment::RemoveConnection(Connection* connection) {
    const auto found =
        std::find_if(m_connections.begin(), m_connections.end(),
                     [connection](const AutoPtr<Connection>& entry) { return entry.get() == connection; });
    if (found == m_connections.end()) {
        return;
    }
    // Out of the sequence before it is deleted, so that nothing reached from its destructor finds it.
    AutoPtr<Connection> removed = std::move(*found);
    m_connections.erase(found);
}

int64_t Environment::GetConnectionCount() {
    return static_cast<int64_t>(m_connections.size());
}

void Environment::RegisterTransaction(Connection& connection) {
    // Asked before the count lock: the connection's information sources take their own locks.
    const Support::AttributeData* multipleActive = connection.GetInfoValue(SQL_MULTIPLE_ACTIVE_TXN);
    const bool allowsMultiple = multipleActive != nullptr &&
                                multipleActive->GetType() == Support::ATTR_WSTRING &&
                                multipleActive->GetWStringValue() != nullptr &&
                                *multipleActive->GetWStringValue() == Support::orvex_wstring(u"Y");
    const bool supportsTransactions = connection.SupportsTransactions();
    std::lock_guard<std::mutex> lock(m_transactionCountLock);
    if (!allowsMultiple && m_openTransactionCount > 0) {
        throw ODBCInternalException(u"MultipleTransNotSupported");
    }
    if (!supportsTransactions) {
        throw Support::ErrorException(kEnvironmentNotSupported, Support::ODBC_COMPONENT_ID,
                                      u"TransNotSupported");
    }
    ++m_openTransactionCount;
}

void Environment::UnregisterTransaction() {
    std::lock_guard<std::mutex> lock(m_transactionCountLock);
    if (m_openTransactionCount > 0) {
        --m_openTransactionCount;
    }
}

int32_t Environment::GetOpenTransactionCount() {
    std::lock_guard<std::mutex> lock(m_transactionCountLock);
    return m_openTransactionCount;
}

SQLRETURN Environment::CommitAllConnections(SQLHANDLE handle) {
    return EndAllConnections(handle, SQL_COMMIT);
}

SQLRETURN Environment::RollbackAllConnections(SQLHANDLE handle) {
    return EndAllConnections(handle, SQL_ROLLBACK);
}

SQLRETURN Environment::EndAllConnections(SQLHANDLE handle, SQLSMALLINT completionType) {
    CriticalSectionLock lock(m_lock);
    for (const AutoPtr<Connection>& connection : m_connections) {
        if (!connection->IsInTransaction()) {
            continue;
        }
        const SQLRETURN result = connection->SQLEndTran(SQL_HANDLE_ENV, handle, completionType);
        if (result != SQL_SUCCESS) {
            return result;
        }
    }
    return SQL_SUCCESS;
}

}  // namespace Orvex::ODBC
