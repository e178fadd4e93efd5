#include "ODBC/ConnectionState.h"

#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include "DSI/IConnection.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/ConvertWideText.h"
#include "ODBC/CopyAttributeDataToBuffer.h"
#include "ODBC/CopyStringToOutputBuffer.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/ExplicitAppDescriptor.h"
#include "ODBC/GetInfoValueType.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::ODBC {

using Support::AttributeData;
using Support::AutoPtr;
using Support::ErrorException;

namespace {

constexpr Support::DiagState kConnectionStateInvalidCursorState =
    static_cast<Support::DiagState>(42);  // 24000
constexpr Support::DiagState kConnectionStateInvalidNullPointer =
    static_cast<Support::DiagState>(69);                                                           // HY009
constexpr Support::DiagState kFreeImplicitDescriptor = static_cast<Support::DiagState>(77);        // HY017
constexpr Support::DiagState kInfoTypeOutOfRange = static_cast<Support::DiagState>(87);            // HY096
constexpr Support::DiagState kConnectionStateNotSupported = static_cast<Support::DiagState>(101);  // HYC00

constexpr SQLUSMALLINT kODBC3FunctionIds[] = {
    SQL_API_SQLALLOCHANDLE,    SQL_API_SQLBINDCOL,
    SQL_API_SQLBINDPARAMETER,  SQL_API_SQLBROWSECONNECT,
    SQL_API_SQLCANCEL,         SQL_API_SQLCLOSECURSOR,
    SQL_API_SQLCOLATTRIBUTE,   SQL_API_SQLCOLUMNPRIVILEGES,
    SQL_API_SQLCOLUMNS,        SQL_API_SQLCONNECT,
    SQL_API_SQLCOPYDESC,       SQL_API_SQLDATASOURCES,
    SQL_API_SQLDESCRIBECOL,    SQL_API_SQLDESCRIBEPARAM,
    SQL_API_SQLDISCONNECT,     SQL_API_SQLDRIVERCONNECT,
    SQL_API_SQLDRIVERS,        SQL_API_SQLENDTRAN,
    SQL_API_SQLEXECDIRECT,     SQL_API_SQLEXECUTE,
    SQL_API_SQLEXTENDEDFETCH,  SQL_API_SQLFETCH,
    SQL_API_SQLFETCHSCROLL,    SQL_API_SQLFOREIGNKEYS,
    SQL_API_SQLFREEHANDLE,     SQL_API_SQLFREESTMT,
    SQL_API_SQLGETCONNECTATTR, SQL_API_SQLGETCURSORNAME,
    SQL_API_SQLGETDATA,        SQL_API_SQLGETDESCFIELD,
    SQL_API_SQLGETDESCREC,     SQL_API_SQLGETDIAGFIELD,
    SQL_API_SQLGETDIAGREC,     SQL_API_SQLGETENVATTR,
    SQL_API_SQLGETFUNCTIONS,   SQL_API_SQLGETINFO,
    SQL_API_SQLGETSTMTATTR,    SQL_API_SQLGETTYPEINFO,
    SQL_API_SQLMORERESULTS,    SQL_API_SQLNATIVESQL,
    SQL_API_SQLNUMPARAMS,      SQL_API_SQLNUMRESULTCOLS,
    SQL_API_SQLPARAMDATA,      SQL_API_SQLPREPARE,
    SQL_API_SQLPRIMARYKEYS,    SQL_API_SQLPROCEDURECOLUMNS,
    SQL_API_SQLPROCEDURES,     SQL_API_SQLPUTDATA,
    SQL_API_SQLROWCOUNT,       SQL_API_SQLSETCONNECTATTR,
    SQL_API_SQLSETCURSORNAME,  SQL_API_SQLSETDESCFIELD,
    SQL_API_SQLSETDESCREC,     SQL_API_SQLSETENVATTR,
    SQL_API_SQLSETSTMTATTR,    SQL_API_SQLSPECIALCOLUMNS,
    SQL_API_SQLSTATISTICS,     SQL_API_SQLTABLEPRIVILEGES,
    SQL_API_SQLTABLES,
};
static_assert(std::size(kODBC3FunctionIds) == 59);

constexpr SQLUSMALLINT kODBC2OnlyFunctionIds[] = {
    SQL_API_SQLALLOCCONNECT,     SQL_API_SQLALLOCENV,      SQL_API_SQLALLOCSTMT,
    SQL_API_SQLCOLATTRIBUTES,    SQL_API_SQLERROR,         SQL_API_SQLFREECONNECT,
    SQL_API_SQLFREEENV,          SQL_API_SQLSETPARAM,      SQL_API_SQLTRANSACT,
    SQL_API_SQLGETCONNECTOPTION, SQL_API_SQLGETSTMTOPTION, SQL_API_SQLSETCONNECTOPTION,
    SQL_API_SQLSETSTMTOPTION,    SQL_API_SQLPARAMOPTIONS,
};
static_assert(std::size(kODBC2OnlyFunctionIds) == 14);

// The all-functions array has 100 entries; every id it marks must fit.
constexpr bool AllBelow(const SQLUSMALLINT* ids, size_t count, SQLUSMALLINT limit) {
    for (size_t i = 0; i < count; ++i) {
        if (ids[i] >= limit) {
            return false;
        }
    }
    return true;
}
static_assert(AllBelow(kODBC2OnlyFunctionIds, std::size(kODBC2OnlyFunctionIds), 100));

template <size_t N>
bool Contains(const SQLUSMALLINT (&ids)[N], SQLUSMALLINT id) {
    for (SQLUSMALLINT entry : ids) {
        if (entry == id) {
            return true;
        }
    }
    return false;
}

HandleValue ConnectionStateToValue(SQLHANDLE handle) {
    return static_cast<HandleValue>(reinterpret_cast<uintptr_t>(handle));
}

bool IsEnvironmentODBC2(Connection& connection) {
    const AttributeData* version =
        connection.GetParentEnvironment().GetAttributes().GetAttributeData(SQL_ATTR_ODBC_VERSION);
    return version != nullptr && version->GetInt32Value() == SQL_OV_ODBC2;
}

bool IsText(const AttributeData* data, const char16_t* text) {
    return data != nullptr && data->GetType() == Support::ATTR_WSTRING &&
           data->GetWStringValue() != nullptr && *data->GetWStringValue() == Support::orvex_wstring(text);
}

}  // namespace

void ConnectionState::LogEntrance(const char* className, const char* functionName) {
    Support::ILogger* log = m_connection.GetLog();
    if (log != nullptr && log->GetLogLevel() > Support::LOG_DEBUG) {
        log->LogFunctionEntrance("Orvex::ODBC", className, functionName);
    }
}

void ConnectionState::PostTruncation() {
    m_connection.GetDiagManager().PostWarning(Support::DIAG_STR_RIGHT_TRUNCATED, Support::ODBC_COMPONENT_ID,
                                              u"StrRightTruncWarn", -1, -1);
}

void ConnectionState::TakeDataSourceLocale() {
    const std::string& locale = m_connection.GetDataStoreConnection().GetLocale();
    if (!locale.empty()) {
        m_connection.GetDiagManager().SetLocale(locale);
    }
}

ConnectionStateResult ConnectionState::InvalidHandle() {
    return {nullptr, SQL_INVALID_HANDLE};
}

ConnectionStateResult ConnectionState::Stay(SQLRETURN result) {
    return {nullptr, result};
}

ConnectionStateResult ConnectionState::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE,
                                                      SQLHANDLE* outputHandle) {
    LogEntrance("ConnectionState", "SQLAllocHandle");
    if (handleType != SQL_HANDLE_STMT && handleType != SQL_HANDLE_DESC) {
        throw ODBCInternalException(u"AllocNonStmtDescInConn");
    }
    if (outputHandle == nullptr) {
        throw ErrorException(kConnectionStateInvalidNullPointer, Support::ODBC_COMPONENT_ID,
                             u"InvalidNullPtr");
    }
    Driver& driver = Driver::GetInstance();
    if (handleType == SQL_HANDLE_STMT) {
        const SQLHANDLE handle = driver.GenerateStatementHandle();
        AutoPtr<Statement> statement(new Statement(ConnectionStateToValue(handle), m_connection));
        driver.RegisterStatement(handle, statement.get());
        try {
            m_connection.AddStatement(std::move(statement));
        } catch (...) {
            driver.UnregisterStatement(handle);
            throw;
        }
        *outputHandle = handle;
        return Stay(SQL_SUCCESS);
    }
    const SQLHANDLE handle = driver.GenerateDescriptorHandle();
    AutoPtr<Descriptor> descriptor(new ExplicitAppDescriptor(
        ConnectionStateToValue(handle), m_connection.GetDataStoreConnection().GetMessageSource(),
        m_connection.GetLog(), &m_connection));
    descriptor->GetDiagManager().SetLocale(m_connection.GetDiagManager().GetLocale());
    descriptor->GetDiagManager().SetODBC2Behavior(m_connection.GetDiagManager().IsODBC2Behavior());
    driver.RegisterAppDescriptor(handle, descriptor.get());
    try {
        m_connection.AddAppDescriptor(std::move(descriptor));
    } catch (...) {
        driver.UnregisterAppDescriptor(handle);
        throw;
    }
    *outputHandle = handle;
    return Stay(SQL_SUCCESS);
}

ConnectionStateResult ConnectionState::SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT) {
    return Stay(SQL_SUCCESS);
}

ConnectionStateResult ConnectionState::SQLExecute(Statement& statement) {
    LogEntrance("ConnectionState", "SQLExecute");
    return Stay(statement.SQLExecute());
}

ConnectionStateResult ConnectionState::SQLExecDirectW(Statement& statement, SQLWCHAR* statementText,
                                                      SQLINTEGER textLength) {
    LogEntrance("ConnectionState", "SQLExecDirectW");
    return Stay(statement.SQLExecDirectW(statementText, textLength));
}

ConnectionStateResult ConnectionState::SQLMoreResults(Statement& statement) {
    LogEntrance("ConnectionState", "SQLMoreResults");
    return Stay(statement.SQLMoreResults());
}

ConnectionStateResult ConnectionState::SQLPrepareW(Statement& statement, SQLWCHAR* statementText,
                                                   SQLINTEGER textLength) {
    LogEntrance("ConnectionState", "SQLPrepareW");
    return Stay(statement.SQLPrepareW(statementText, textLength));
}

AutoPtr<ConnectionState> ConnectionState::SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    switch (handleType) {
    case SQL_HANDLE_STMT:
        FreeStatementHandle(handle);
        break;
    case SQL_HANDLE_DESC:
        FreeDescriptorHandle(handle);
        break;
    default:
        throw ODBCInternalException(u"FreeNonStmtDescInConn");
    }
    return nullptr;
}

void ConnectionState::FreeStatementHandle(SQLHANDLE handle) {
    Driver& driver = Driver::GetInstance();
    Statement* statement = driver.GetStatement(handle);
    if (statement == nullptr || &statement->GetConnection() != &m_connection) {
        throw ODBCInternalException(u"InvalidStmt");
    }
    // The handle goes first, so that no other thread can look up the statement while it is deleted.
    driver.UnregisterStatement(handle);
    m_connection.RemoveStatement(statement);
}

void ConnectionState::FreeDescriptorHandle(SQLHANDLE handle) {
    Driver& driver = Driver::GetInstance();
    Descriptor* descriptor = driver.GetAppDescriptor(handle);
    if (descriptor == nullptr) {
        throw ODBCInternalException(u"InvalidAppDesc");
    }
    if (!descriptor->IsExplicit()) {
        throw ErrorException(kFreeImplicitDescriptor, Support::ODBC_COMPONENT_ID, u"FreeImplicitAppDesc");
    }
    if (descriptor->GetConnection() != &m_connection) {
        throw ODBCInternalException(u"InvalidExplAppDesc");
    }
    driver.UnregisterAppDescriptor(handle);
    m_connection.RemoveAppDescriptor(descriptor);
}

SQLRETURN ConnectionState::SQLGetFunctions(SQLUSMALLINT functionId, SQLUSMALLINT* supported) {
    LogEntrance("ConnectionState", "SQLGetFunctions");
    if (supported == nullptr) {
        throw ErrorException(kConnectionStateInvalidNullPointer, Support::ODBC_COMPONENT_ID,
                             u"InvalidNullPtr");
    }
    if (functionId == SQL_API_ODBC3_ALL_FUNCTIONS) {
        std::memset(supported, 0, SQL_API_ODBC3_ALL_FUNCTIONS_SIZE * sizeof(SQLUSMALLINT));
        for (SQLUSMALLINT id : kODBC3FunctionIds) {
            supported[id >> 4] |= static_cast<SQLUSMALLINT>(1U << (id & 0xF));
        }
    } else if (functionId == SQL_API_ALL_FUNCTIONS) {
        std::memset(supported, 0, 100 * sizeof(SQLUSMALLINT));
        for (SQLUSMALLINT id : kODBC3FunctionIds) {
            if (id < 100) {
                supported[id] = SQL_TRUE;
            }
        }
        for (SQLUSMALLINT id : kODBC2OnlyFunctionIds) {
            supported[id] = SQL_TRUE;
        }
    } else if (Contains(kODBC3FunctionIds, functionId)) {
        *supported = SQL_TRUE;
    } else {
        *supported = Contains(kODBC2OnlyFunctionIds, functionId) && IsEnvironmentODBC2(m_connection)
                         ? SQL_TRUE
                         : SQL_FALSE;
    }
    return SQL_SUCCESS;
}

void ConnectionState::SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER infoValue, SQLSMALLINT bufferLength,
                                  SQLSMALLINT* stringLength) {
    const AttributeData* value = m_connection.GetInfoValue(infoType);
    if (value == nullptr) {
        throw ErrorException(kInfoTypeOutOfRange, Support::ODBC_COMPONENT_ID, u"GetInfoPropNotFound",
                             {Support::orvex_wstring(std::to_string(infoType))});
    }
    DiagManager& diagnostics = m_connection.GetDiagManager();
    if (infoType == SQL_CURSOR_SENSITIVITY) {
        // Written wide and cut to the four bytes that ODBC gives this answer.
        unsigned char scratch[8] = {};
        CopyAttributeDataToBuffer(&diagnostics, *value, sizeof(scratch), scratch, nullptr);
        if (infoValue != nullptr) {
            std::memcpy(infoValue, scratch, 4);
        }
        if (stringLength != nullptr) {
            *stringLength = 4;
        }
        return;
    }
    GetInfoValueType(infoType);
    SQLINTEGER length = 0;
    CopyAttributeDataToBuffer(&diagnostics, *value, bufferLength, infoValue, &length);
    if (stringLength != nullptr) {
        *stringLength = static_cast<SQLSMALLINT>(length > std::numeric_limits<SQLSMALLINT>::max()
                                                     ? std::numeric_limits<SQLSMALLINT>::max()
                                                     : length);
    }
}

void ConnectionState::SQLNativeSqlW(SQLWCHAR* inStatementText, SQLINTEGER textLength1,
                                    SQLWCHAR* outStatementText, SQLINTEGER bufferLength,
                                    SQLINTEGER* textLength2Ptr) {
    const Support::orvex_wstring in = ConvertWideText(inStatementText, textLength1);
    Support::orvex_wstring out;
    m_connection.GetDataStoreConnection().ToNativeSQL(in, out);
    CopyStringToOutputBuffer(out, true, outStatementText, bufferLength, textLength2Ptr,
                             &m_connection.GetDiagManager(), nullptr);
}

void ConnectionState::SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                        SQLINTEGER* stringLength) {
    m_connection.GetAttributes().GetAttribute(attribute, value, bufferLength, stringLength);
}

AutoPtr<ConnectionState> ConnectionState::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                            SQLINTEGER stringLength) {
    LogEntrance("ConnectionState", "SQLSetConnectAttr");
    const uint32_t number = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
    if (attribute == SQL_ATTR_AUTOCOMMIT && number == SQL_AUTOCOMMIT_OFF &&
        !m_connection.SupportsTransactions()) {
        if (!m_connection.IsConnected()) {
            m_connection.SetManualCommitPending(true);
        } else if (IsText(m_connection.GetInfoValue(SQL_DATA_SOURCE_READ_ONLY), u"Y")) {
            return nullptr;
        }
        throw ErrorException(kConnectionStateNotSupported, Support::ODBC_COMPONENT_ID, u"TransNotSupported");
    }
    if (attribute == SQL_ATTR_CURRENT_CATALOG && m_connection.HasOpenCursors()) {
        throw ErrorException(kConnectionStateInvalidCursorState, Support::ODBC_COMPONENT_ID,
                             u"InvalidCursorStateSetCatalog");
    }
    ConnectionAttributes& attributes = m_connection.GetAttributes();
    attributes.SetAttribute(attribute, value, stringLength);
    if (attribute == SQL_ATTR_AUTOCOMMIT) {
        m_connection.SetAutoCommit(attributes.GetAttributeData(SQL_ATTR_AUTOCOMMIT)->GetUInt32Value() ==
                                   SQL_AUTOCOMMIT_ON);
    }
    return nullptr;
}

}  // namespace Orvex::ODBC
