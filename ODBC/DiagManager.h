// DiagManager: the diagnostic records of one handle, posted by the calls on it and read by
// SQLGetDiagField and SQLGetDiagRec.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sqltypes.h>

#include "ODBC/DiagHeader.h"
#include "ODBC/DiagRecord.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"

namespace Orvex::Support {
class IMessageSource;
}

namespace Orvex::ODBC {

class DataWarningOrError;

// An error record keeps a state of 15 to 106 (anything else becomes 63, HY000), a warning record 0 to
// 14 (anything else becomes 0). A record posted with a state takes that state's SQLSTATE, in its
// ODBC 2.x form while the handle behaves as ODBC 2; one posted with an explicit SQLSTATE keeps it.
// Texts come from the message source in the manager's locale; without a source a record shows its key.
// Records are recycled, and clearing a manager that holds none costs nothing: every call clears.
// The lock is recursive and only the message source's and converter's locks are taken inside it.
class DiagManager : public Support::IWarningListener {
public:
    using Preformatted = Support::ErrorException::PreformattedMessage;
    using MessageParams = std::vector<Support::orvex_wstring>;

    // messageSource is borrowed and may be null. The locale starts as the DriverLocale setting.
    DiagManager(Support::IMessageSource* messageSource, const Support::orvex_wstring& serverName,
                const Support::orvex_wstring& connectionName);
    ~DiagManager() override;

    DiagManager(const DiagManager&) = delete;
    DiagManager& operator=(const DiagManager&) = delete;

    std::string GetLocale();
    // Also loads the shared text of the truncation warning in that locale.
    void SetLocale(const std::string& locale);

    // The text is made through the message source (the exception caches it).
    void PostError(Support::ErrorException& exception);
    void PostError(const Support::SQLState& sqlState, int32_t componentId, const Support::orvex_wstring& key,
                   int64_t row, int32_t column);
    void PostError(const Support::SQLState& sqlState, int32_t componentId, const Support::orvex_wstring& key,
                   const MessageParams& params, int64_t row, int32_t column);
    void PostError(Support::DiagState diagState, int32_t componentId, const Support::orvex_wstring& key,
                   int64_t row, int32_t column);
    void PostError(Support::DiagState diagState, int32_t componentId, const Support::orvex_wstring& key,
                   const MessageParams& params, int64_t row, int32_t column);
    void PostError(Preformatted, const Support::SQLState& sqlState, int32_t nativeError,
                   const Support::orvex_wstring& text, int64_t row, int32_t column);
    void PostError(Preformatted, Support::DiagState diagState, int32_t nativeError,
                   const Support::orvex_wstring& text, int64_t row, int32_t column);

    void PostWarning(Preformatted, const Support::SQLState& sqlState, int32_t nativeError,
                     const Support::orvex_wstring& text, int64_t row, int32_t column);
    void PostWarning(Preformatted, Support::DiagState diagState, int32_t nativeError,
                     const Support::orvex_wstring& text, int64_t row, int32_t column);
    // The exception's own row and column are not used: both are -1.
    void PostWarning(Support::ErrorException& exception, const Support::SQLState& sqlState);
    void PostWarning(Support::ErrorException& exception, Support::DiagState diagState);
    void PostWarning(const Support::SQLState& sqlState, int32_t componentId,
                     const Support::orvex_wstring& key, const MessageParams& params, int64_t row,
                     int32_t column);
    // "StrRightTruncWarn" of the ODBC component takes the shared text without a lookup: a fetch can
    // post it for every cell.
    void PostWarning(Support::DiagState diagState, int32_t componentId, const Support::orvex_wstring& key,
                     const MessageParams& params, int64_t row, int32_t column);
    void PostWarning(const Support::SQLState& sqlState, int32_t componentId,
                     const Support::orvex_wstring& key, int64_t row, int32_t column);
    void PostWarning(Support::DiagState diagState, int32_t componentId, const Support::orvex_wstring& key,
                     int64_t row, int32_t column) override;
    // Keeps the error's SQLSTATE, message parameters (or preformatted text), row and column.
    void PostErrorAsWarning(Support::ErrorException& error) override;

    // An error record when the exception says so, else a warning with its own state, row and column.
    void PostDataWarningOrError(DataWarningOrError& exception);

    // Forgets the records of the previous call.
    void Clear();

    // Compared in the form the records carry (ODBC 2.x while the handle behaves so).
    bool HasSQLState(const Support::SQLState& sqlState);
    int32_t GetRecordCount();
    // Whether an error record was posted since the last Clear.
    bool HasErrors();
    DiagHeader GetHeader();
    bool IsODBC2Behavior();
    void SetODBC2Behavior(bool isODBC2);

    // SQLGetDiagField with wide strings; BufferLength counts bytes. Posts nothing: a bad identifier or a
    // negative length answers SQL_ERROR, a cut string SQL_SUCCESS_WITH_INFO.
    SQLRETURN GetDiagField(SQLSMALLINT recNumber, SQLSMALLINT diagIdentifier, SQLPOINTER diagInfo,
                           SQLSMALLINT bufferLength, SQLSMALLINT* stringLength);
    // SQLGetDiagRec with wide strings; BufferLength counts characters; sqlState, when given, holds six.
    SQLRETURN GetDiagRec(SQLSMALLINT recNumber, SQLWCHAR* sqlState, SQLINTEGER* nativeError,
                         SQLWCHAR* messageText, SQLSMALLINT bufferLength, SQLSMALLINT* textLength);

private:
    void LoadText(const Support::orvex_wstring& key, int32_t componentId, const MessageParams* params,
                  Support::orvex_wstring& text, int32_t& nativeError);
    DiagRecord& AddRecord(bool isError, Support::DiagState diagState, const Support::SQLState& sqlState,
                          int32_t nativeError, int64_t row, int32_t column);
    Support::SQLState StateFor(Support::DiagState diagState);
    template <class State>
    void PostExceptionAsWarning(Support::ErrorException& exception, const State& state);
    // With sqlState null the record takes diagState's SQLSTATE; params null means a key without them.
    void PostKeyedWarning(const Support::SQLState* sqlState, Support::DiagState diagState,
                          int32_t componentId, const Support::orvex_wstring& key, const MessageParams* params,
                          int64_t row, int32_t column);
    void SortIfNeeded();
    void ReadRecordField(SQLSMALLINT recNumber, SQLSMALLINT diagIdentifier, SQLPOINTER buffer,
                         SQLSMALLINT bufferLength, bool lengthInBytes, bool& truncated, SQLSMALLINT* length);
    void ReadHeaderField(SQLSMALLINT diagIdentifier, SQLPOINTER buffer, SQLSMALLINT bufferLength,
                         bool& truncated, SQLSMALLINT* length);

    DiagHeader m_header;
    Support::orvex_wstring m_serverName;
    Support::orvex_wstring m_connectionName;
    Support::orvex_wstring m_truncationWarningText;
    Support::SQLState m_truncationWarningSQLState;
    std::string m_locale;
    Support::CriticalSection m_lock;
    std::vector<Support::AutoPtr<DiagRecord>> m_recordPool;
    std::vector<Support::AutoPtr<DiagRecord>> m_records;
    Support::IMessageSource* m_messageSource;
    int32_t m_truncationWarningNativeError = -1;
    bool m_hasErrors = false;
    bool m_hasWarnings = false;
    bool m_isSorted = false;
    bool m_isODBC2 = true;
};

}  // namespace Orvex::ODBC
