#include "ODBC/DiagManager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CopyStringToOutputBuffer.h"
#include "ODBC/DataWarningOrError.h"
#include "ODBC/SQLStateTables.h"
#include "Support/CriticalSectionLock.h"
#include "Support/IMessageSource.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex::ODBC {

using Support::CriticalSectionLock;
using Support::DiagState;
using Support::ErrorException;
using Support::orvex_wstring;
using Support::SQLState;

namespace {

constexpr DiagState kFirstWarning = static_cast<DiagState>(0);
const char16_t* const kTruncationKey = u"StrRightTruncWarn";

DiagState ErrorState(DiagState state) {
    return (state >= kFirstErrorDiagState && state <= kLastDiagState) ? state : Support::DIAG_GENERAL_ERROR;
}

DiagState WarningState(DiagState state) {
    return (state >= 0 && state < kFirstErrorDiagState) ? state : kFirstWarning;
}

template <class T>
void WriteNumber(SQLPOINTER buffer, T value) {
    if (buffer != nullptr) {
        std::memcpy(buffer, &value, sizeof(value));
    }
}

bool IsHeaderField(SQLSMALLINT identifier) {
    switch (identifier) {
    case SQL_DIAG_NUMBER:
    case SQL_DIAG_ROW_COUNT:
    case SQL_DIAG_DYNAMIC_FUNCTION:
    case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
    case SQL_DIAG_CURSOR_ROW_COUNT:
        return true;
    default:
        return false;
    }
}

// Diagnostics have no binary fields, so a negative length (SQL_NTS included) can only be a mistake.
void WriteString(const orvex_wstring& text, SQLPOINTER buffer, SQLSMALLINT bufferLength, bool lengthInBytes,
                 bool& truncated, SQLSMALLINT* length) {
    if (bufferLength < 0) {
        throw ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID, u"NoBinaryDiagFields");
    }
    CopyStringToOutputBuffer(text, !lengthInBytes, buffer, bufferLength, length, nullptr, &truncated);
}

}  // namespace

DiagManager::DiagManager(Support::IMessageSource* messageSource, const orvex_wstring& serverName,
                         const orvex_wstring& connectionName)
    : m_serverName(serverName),
      m_connectionName(connectionName),
      m_truncationWarningSQLState(GetSQLStateForDiagState(Support::DIAG_STR_RIGHT_TRUNCATED)),
      m_messageSource(messageSource) {
    SetLocale(Support::OrvexSettingReader::GetDriverLocale());
}

DiagManager::~DiagManager() = default;

std::string DiagManager::GetLocale() {
    CriticalSectionLock lock(m_lock);
    return m_locale;
}

void DiagManager::SetLocale(const std::string& locale) {
    CriticalSectionLock lock(m_lock);
    m_locale = locale;
    LoadText(kTruncationKey, Support::ODBC_COMPONENT_ID, nullptr, m_truncationWarningText,
             m_truncationWarningNativeError);
}

void DiagManager::LoadText(const orvex_wstring& key, int32_t componentId, const MessageParams* params,
                           orvex_wstring& text, int32_t& nativeError) {
    if (m_messageSource == nullptr) {
        text = key;
        nativeError = -1;
    } else if (params != nullptr) {
        m_messageSource->LoadMessage(m_locale, key, componentId, *params, text, nativeError);
    } else {
        m_messageSource->LoadMessage(m_locale, key, componentId, text, nativeError);
    }
}

SQLState DiagManager::StateFor(DiagState diagState) {
    const SQLState state = GetSQLStateForDiagState(diagState);
    return m_isODBC2 ? MapSQLStateToODBC2(state) : state;
}

DiagRecord& DiagManager::AddRecord(bool isError, DiagState diagState, const SQLState& sqlState,
                                   int32_t nativeError, int64_t row, int32_t column) {
    Support::AutoPtr<DiagRecord> record;
    if (m_records.empty() && m_recordPool.size() == 1) {
        m_records.swap(m_recordPool);
        record = std::move(m_records.back());
        m_records.pop_back();
    } else if (m_recordPool.empty()) {
        record.reset(new DiagRecord);
    } else {
        record = std::move(m_recordPool.back());
        m_recordPool.pop_back();
    }
    m_records.push_back(std::move(record));
    DiagRecord& added = *m_records.back();
    added.text = &added.ownText;
    added.rowNumber = row;
    added.columnNumber = column;
    added.diagState = isError ? ErrorState(diagState) : WarningState(diagState);
    added.sqlState = sqlState;
    added.nativeError = nativeError;
    (isError ? m_hasErrors : m_hasWarnings) = true;
    m_isSorted = false;
    return added;
}

void DiagManager::PostError(ErrorException& exception) {
    CriticalSectionLock lock(m_lock);
    const DiagState state = ErrorState(exception.GetDiagState());
    orvex_wstring text = exception.GetMessageText(m_messageSource, m_locale);
    const int32_t native = exception.GetNativeErrorCode(m_messageSource, m_locale);
    const SQLState sqlState = exception.HasCustomSQLState() ? exception.GetSQLState() : StateFor(state);
    AddRecord(true, state, sqlState, native, exception.GetRowNumber(), exception.GetColumnNumber())
        .ownText.Swap(text);
}

void DiagManager::PostError(const SQLState& sqlState, int32_t componentId, const orvex_wstring& key,
                            int64_t row, int32_t column) {
    ErrorException exception(sqlState, componentId, key, row, column);
    PostError(exception);
}

void DiagManager::PostError(const SQLState& sqlState, int32_t componentId, const orvex_wstring& key,
                            const MessageParams& params, int64_t row, int32_t column) {
    ErrorException exception(sqlState, componentId, key, params, row, column);
    PostError(exception);
}

void DiagManager::PostError(DiagState diagState, int32_t componentId, const orvex_wstring& key, int64_t row,
                            int32_t column) {
    ErrorException exception(diagState, componentId, key, row, column);
    PostError(exception);
}

void DiagManager::PostError(DiagState diagState, int32_t componentId, const orvex_wstring& key,
                            const MessageParams& params, int64_t row, int32_t column) {
    ErrorException exception(diagState, componentId, key, params, row, column);
    PostError(exception);
}

void DiagManager::PostError(Preformatted, const SQLState& sqlState, int32_t nativeError,
                            const orvex_wstring& text, int64_t row, int32_t column) {
    CriticalSectionLock lock(m_lock);
    AddRecord(true, Support::DIAG_GENERAL_ERROR, sqlState, nativeError, row, column).ownText = text;
}

void DiagManager::PostError(Preformatted, DiagState diagState, int32_t nativeError, const orvex_wstring& text,
                            int64_t row, int32_t column) {
    CriticalSectionLock lock(m_lock);
    AddRecord(true, diagState, StateFor(ErrorState(diagState)), nativeError, row, column).ownText = text;
}

void DiagManager::PostWarning(Preformatted, const SQLState& sqlState, int32_t nativeError,
                              const orvex_wstring& text, int64_t row, int32_t column) {
    CriticalSectionLock lock(m_lock);
    AddRecord(false, kFirstWarning, sqlState, nativeError, row, column).ownText = text;
}

void DiagManager::PostWarning(Preformatted, DiagState diagState, int32_t nativeError,
                              const orvex_wstring& text, int64_t row, int32_t column) {
    CriticalSectionLock lock(m_lock);
    AddRecord(false, diagState, StateFor(diagState), nativeError, row, column).ownText = text;
}

template <class State>
void DiagManager::PostExceptionAsWarning(ErrorException& exception, const State& state) {
    CriticalSectionLock lock(m_lock);
    if (exception.IsMessagePreformatted()) {
        PostWarning(Preformatted{}, state, exception.GetNativeErrorCode(m_messageSource, m_locale),
                    exception.GetMessageKeyOrText(), -1, -1);
    } else {
        PostWarning(state, exception.GetSourceComponentId(), exception.GetMessageKeyOrText(),
                    exception.GetMessageParams(), -1, -1);
    }
}

void DiagManager::PostWarning(ErrorException& exception, const SQLState& sqlState) {
    PostExceptionAsWarning(exception, sqlState);
}

void DiagManager::PostWarning(ErrorException& exception, DiagState diagState) {
    PostExceptionAsWarning(exception, diagState);
}

void DiagManager::PostErrorAsWarning(ErrorException& error) {
    const int64_t row = error.GetRowNumber();
    const int32_t column = error.GetColumnNumber();
    const orvex_wstring& keyOrText = error.GetMessageKeyOrText();
    if (error.IsMessagePreformatted()) {
        const int32_t native = error.GetNativeErrorCode(m_messageSource, m_locale);
        if (error.HasCustomSQLState()) {
            PostWarning(Preformatted{}, error.GetSQLState(), native, keyOrText, row, column);
        } else {
            PostWarning(Preformatted{}, error.GetDiagState(), native, keyOrText, row, column);
        }
    } else if (error.HasCustomSQLState()) {
        PostWarning(error.GetSQLState(), error.GetSourceComponentId(), keyOrText, error.GetMessageParams(),
                    row, column);
    } else {
        PostWarning(error.GetDiagState(), error.GetSourceComponentId(), keyOrText, error.GetMessageParams(),
                    row, column);
    }
}

void DiagManager::PostKeyedWarning(const SQLState* sqlState, DiagState diagState, int32_t componentId,
                                   const orvex_wstring& key, const MessageParams* params, int64_t row,
                                   int32_t column) {
    CriticalSectionLock lock(m_lock);
    if (sqlState == nullptr && componentId == Support::ODBC_COMPONENT_ID &&
        key == orvex_wstring(kTruncationKey)) {
        DiagRecord& record = AddRecord(false, diagState, GetSQLStateForDiagState(diagState),
                                       m_truncationWarningNativeError, row, column);
        record.text = &m_truncationWarningText;
        return;
    }
    orvex_wstring text;
    int32_t native = -1;
    LoadText(key, componentId, params, text, native);
    DiagRecord& record = sqlState != nullptr
                             ? AddRecord(false, kFirstWarning, *sqlState, native, row, column)
                             : AddRecord(false, diagState, StateFor(diagState), native, row, column);
    record.ownText.Swap(text);
}

void DiagManager::PostWarning(const SQLState& sqlState, int32_t componentId, const orvex_wstring& key,
                              const MessageParams& params, int64_t row, int32_t column) {
    PostKeyedWarning(&sqlState, kFirstWarning, componentId, key, &params, row, column);
}

void DiagManager::PostWarning(DiagState diagState, int32_t componentId, const orvex_wstring& key,
                              const MessageParams& params, int64_t row, int32_t column) {
    PostKeyedWarning(nullptr, diagState, componentId, key, &params, row, column);
}

void DiagManager::PostWarning(const SQLState& sqlState, int32_t componentId, const orvex_wstring& key,
                              int64_t row, int32_t column) {
    PostKeyedWarning(&sqlState, kFirstWarning, componentId, key, nullptr, row, column);
}

void DiagManager::PostWarning(DiagState diagState, int32_t componentId, const orvex_wstring& key, int64_t row,
                              int32_t column) {
    PostKeyedWarning(nullptr, diagState, componentId, key, nullptr, row, column);
}

void DiagManager::PostDataWarningOrError(DataWarningOrError& exception) {
    if (exception.IsError()) {
        PostError(exception);
        return;
    }
    CriticalSectionLock lock(m_lock);
    const int64_t row = exception.GetRowNumber();
    const int32_t column = exception.GetColumnNumber();
    if (exception.IsMessagePreformatted()) {
        PostWarning(Preformatted{}, exception.GetDiagState(),
                    exception.GetNativeErrorCode(m_messageSource, m_locale), exception.GetMessageKeyOrText(),
                    row, column);
    } else if (exception.HasMessageParams()) {
        PostWarning(exception.GetDiagState(), exception.GetSourceComponentId(),
                    exception.GetMessageKeyOrText(), exception.GetMessageParams(), row, column);
    } else {
        PostWarning(exception.GetDiagState(), exception.GetSourceComponentId(),
                    exception.GetMessageKeyOrText(), row, column);
    }
}

void DiagManager::Clear() {
    CriticalSectionLock lock(m_lock);
    if (!m_hasErrors && !m_hasWarnings) {
        return;
    }
    if (m_recordPool.empty()) {
        m_recordPool.swap(m_records);
    } else {
        for (Support::AutoPtr<DiagRecord>& record : m_records) {
            m_recordPool.push_back(std::move(record));
        }
        m_records.clear();
    }
    m_header.rowCount = 0;
    m_header.cursorRowCount = 0;
    m_header.dynamicFunctionCode = 0;
    m_hasErrors = false;
    m_hasWarnings = false;
}

bool DiagManager::HasSQLState(const SQLState& sqlState) {
    CriticalSectionLock lock(m_lock);
    const SQLState wanted = m_isODBC2 ? MapSQLStateToODBC2(sqlState) : sqlState;
    return std::any_of(m_records.begin(), m_records.end(), [&](const Support::AutoPtr<DiagRecord>& record) {
        return record->sqlState == wanted;
    });
}

int32_t DiagManager::GetRecordCount() {
    CriticalSectionLock lock(m_lock);
    return static_cast<int32_t>(m_records.size());
}

bool DiagManager::HasErrors() {
    CriticalSectionLock lock(m_lock);
    return m_hasErrors;
}

DiagHeader DiagManager::GetHeader() {
    CriticalSectionLock lock(m_lock);
    return m_header;
}

bool DiagManager::IsODBC2Behavior() {
    CriticalSectionLock lock(m_lock);
    return m_isODBC2;
}

void DiagManager::SetODBC2Behavior(bool isODBC2) {
    CriticalSectionLock lock(m_lock);
    m_isODBC2 = isODBC2;
}

// Stable, so records equal in row and priority keep the order they were posted in.
void DiagManager::SortIfNeeded() {
    if (m_isSorted || m_records.size() < 2) {
        return;
    }
    for (Support::AutoPtr<DiagRecord>& record : m_records) {
        record->ComputePriority();
    }
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const Support::AutoPtr<DiagRecord>& left, const Support::AutoPtr<DiagRecord>& right) {
                         if (left->rowNumber != right->rowNumber) {
                             return left->rowNumber < right->rowNumber;
                         }
                         return left->priority > right->priority;
                     });
    m_isSorted = true;
}

void DiagManager::ReadHeaderField(SQLSMALLINT diagIdentifier, SQLPOINTER buffer, SQLSMALLINT bufferLength,
                                  bool& truncated, SQLSMALLINT* length) {
    switch (diagIdentifier) {
    case SQL_DIAG_NUMBER:
        WriteNumber<SQLINTEGER>(buffer, static_cast<SQLINTEGER>(m_records.size()));
        break;
    case SQL_DIAG_ROW_COUNT:
        WriteNumber<SQLLEN>(buffer, m_header.rowCount);
        break;
    case SQL_DIAG_CURSOR_ROW_COUNT:
        WriteNumber<SQLLEN>(buffer, m_header.cursorRowCount);
        break;
    case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
        WriteNumber<SQLINTEGER>(buffer, m_header.dynamicFunctionCode);
        break;
    default:  // SQL_DIAG_DYNAMIC_FUNCTION
        if (buffer != nullptr) {
            WriteString(orvex_wstring(m_header.dynamicFunction), buffer, bufferLength, true, truncated,
                        length);
        }
        break;
    }
}

void DiagManager::ReadRecordField(SQLSMALLINT recNumber, SQLSMALLINT diagIdentifier, SQLPOINTER buffer,
                                  SQLSMALLINT bufferLength, bool lengthInBytes, bool& truncated,
                                  SQLSMALLINT* length) {
    SortIfNeeded();
    const DiagRecord& record = *m_records[recNumber - 1];
    switch (diagIdentifier) {
    case SQL_DIAG_SQLSTATE:
        WriteString(orvex_wstring(record.sqlState.GetText()), buffer, bufferLength, lengthInBytes, truncated,
                    length);
        break;
    case SQL_DIAG_NATIVE:
        WriteNumber<SQLINTEGER>(buffer, record.nativeError);
        break;
    case SQL_DIAG_MESSAGE_TEXT:
        WriteString(*record.text, buffer, bufferLength, lengthInBytes, truncated, length);
        break;
    case SQL_DIAG_CLASS_ORIGIN:
        WriteString(orvex_wstring(GetClassOrigin(record.sqlState)), buffer, bufferLength, lengthInBytes,
                    truncated, length);
        break;
    case SQL_DIAG_SUBCLASS_ORIGIN:
        WriteString(orvex_wstring(GetSubclassOrigin(record.diagState)), buffer, bufferLength, lengthInBytes,
                    truncated, length);
        break;
    case SQL_DIAG_CONNECTION_NAME:
        WriteString(m_connectionName, buffer, bufferLength, lengthInBytes, truncated, length);
        break;
    case SQL_DIAG_SERVER_NAME:
        WriteString(m_serverName, buffer, bufferLength, lengthInBytes, truncated, length);
        break;
    case SQL_DIAG_ROW_NUMBER:
        WriteNumber<SQLLEN>(buffer, record.rowNumber);
        break;
    case SQL_DIAG_COLUMN_NUMBER:
        WriteNumber<SQLINTEGER>(buffer, record.columnNumber);
        break;
    default:
        throw ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID, u"InvalidDiagIdent",
                             {orvex_wstring(std::to_string(diagIdentifier))});
    }
}

SQLRETURN DiagManager::GetDiagField(SQLSMALLINT recNumber, SQLSMALLINT diagIdentifier, SQLPOINTER diagInfo,
                                    SQLSMALLINT bufferLength, SQLSMALLINT* stringLength) {
    CriticalSectionLock lock(m_lock);
    bool truncated = false;
    try {
        if (IsHeaderField(diagIdentifier)) {
            ReadHeaderField(diagIdentifier, diagInfo, bufferLength, truncated, stringLength);
        } else if (recNumber <= 0) {
            return SQL_ERROR;
        } else if (recNumber > GetRecordCount()) {
            return SQL_NO_DATA;
        } else {
            ReadRecordField(recNumber, diagIdentifier, diagInfo, bufferLength, true, truncated, stringLength);
        }
    } catch (const ErrorException&) {
        return SQL_ERROR;
    }
    return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

SQLRETURN DiagManager::GetDiagRec(SQLSMALLINT recNumber, SQLWCHAR* sqlState, SQLINTEGER* nativeError,
                                  SQLWCHAR* messageText, SQLSMALLINT bufferLength, SQLSMALLINT* textLength) {
    CriticalSectionLock lock(m_lock);
    if (recNumber <= 0) {
        return SQL_ERROR;
    }
    if (recNumber > GetRecordCount()) {
        return SQL_NO_DATA;
    }
    bool truncated = false;
    try {
        bool ignored = false;
        if (nativeError != nullptr) {
            ReadRecordField(recNumber, SQL_DIAG_NATIVE, nativeError, 0, false, ignored, nullptr);
        }
        if (sqlState != nullptr) {
            ReadRecordField(recNumber, SQL_DIAG_SQLSTATE, sqlState, 6, false, ignored, nullptr);
        }
        if (messageText != nullptr || textLength != nullptr) {
            ReadRecordField(recNumber, SQL_DIAG_MESSAGE_TEXT, messageText, bufferLength, false, truncated,
                            textLength);
        }
    } catch (const ErrorException&) {
        return SQL_ERROR;
    }
    return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

}  // namespace Orvex::ODBC
