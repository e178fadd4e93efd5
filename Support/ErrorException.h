// ErrorException: the exception every layer throws; it carries a message key and its parameters, and
// the text is made late through a message source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Support/DiagState.h"
#include "Support/SQLState.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class IMessageSource;

// Component ids of the message files.
constexpr int32_t ODBC_COMPONENT_ID = 1;
constexpr int32_t DSI_COMPONENT_ID = 2;
constexpr int32_t SUPPORT_COMPONENT_ID = 3;

class ErrorException {
public:
    // Marks the forms whose text is final and never looked up.
    struct PreformattedMessage {};

    ErrorException(DiagState diagState, int32_t componentId, const orvex_wstring& messageKey,
                   int64_t rowNumber = -1, int32_t columnNumber = -1);
    ErrorException(DiagState diagState, int32_t componentId, const orvex_wstring& messageKey,
                   const std::vector<orvex_wstring>& messageParams, int64_t rowNumber = -1,
                   int32_t columnNumber = -1);
    ErrorException(PreformattedMessage, DiagState diagState, int32_t nativeErrorCode,
                   const orvex_wstring& messageText, int64_t rowNumber = -1, int32_t columnNumber = -1);
    // The explicit SQLSTATE forms have diagnostic state 63.
    ErrorException(PreformattedMessage, const SQLState& sqlState, int32_t nativeErrorCode,
                   const orvex_wstring& messageText, int64_t rowNumber = -1, int32_t columnNumber = -1);
    ErrorException(const SQLState& sqlState, int32_t componentId, const orvex_wstring& messageKey,
                   int64_t rowNumber = -1, int32_t columnNumber = -1);
    ErrorException(const SQLState& sqlState, int32_t componentId, const orvex_wstring& messageKey,
                   const std::vector<orvex_wstring>& messageParams, int64_t rowNumber = -1,
                   int32_t columnNumber = -1);

    ErrorException(const ErrorException&) = default;
    ErrorException(ErrorException&&) noexcept = default;
    ErrorException& operator=(const ErrorException&) = default;
    ErrorException& operator=(ErrorException&&) noexcept = default;
    virtual ~ErrorException();

    DiagState GetDiagState() const { return m_diagState; }
    SQLState GetSQLState() const { return m_sqlState; }
    bool HasCustomSQLState() const { return m_sqlState.IsSet(); }
    int32_t GetSourceComponentId() const { return m_componentId; }
    // The key until the message is made, the text afterwards.
    const orvex_wstring& GetMessageKeyOrText() const { return m_message; }
    void GetMessageKey(orvex_wstring& out) const { out = m_message; }
    const std::vector<orvex_wstring>& GetMessageParams() const { return m_messageParams; }
    bool HasMessageParams() const { return m_hasParams; }
    bool IsMessagePreformatted() const { return m_preformatted; }
    int64_t GetRowNumber() const { return m_rowNumber; }
    int32_t GetColumnNumber() const { return m_columnNumber; }
    void SetRowNumberIfUnknown(int64_t rowNumber);
    void SetColumnNumberIfUnknown(int32_t columnNumber);

    // Looks the text up now. Without a message source the key is kept (so a later call with a source
    // still finds it) and the native error code becomes -1. Exceptions of the source pass through.
    void CreateMessage(IMessageSource* messageSource, const std::string& locale);
    // Both make the text first unless it is final or already made.
    int32_t GetNativeErrorCode(IMessageSource* messageSource, const std::string& locale);
    orvex_wstring GetMessageText(IMessageSource* messageSource, const std::string& locale);

    // Parameters for the text a log shows in place of the diagnostic's, for parameters that may quote
    // the application's data (a server's message quoting a literal). Kept by copies; the text for the
    // log is made with the diagnostic's.
    void SetLogMessageParams(const std::vector<orvex_wstring>& logParams);
    // The diagnostic's text when no log parameters were set.
    orvex_wstring GetLogMessageText(IMessageSource* messageSource, const std::string& locale);

private:
    bool NeedsMessage() const { return !m_preformatted && !m_made; }

    DiagState m_diagState;
    SQLState m_sqlState;
    int32_t m_componentId;
    int32_t m_nativeErrorCode = 0;
    orvex_wstring m_message;
    std::vector<orvex_wstring> m_messageParams;
    std::vector<orvex_wstring> m_logParams;
    orvex_wstring m_logMessage;
    int64_t m_rowNumber;
    int32_t m_columnNumber;
    bool m_hasParams = false;
    bool m_preformatted = false;
    bool m_made = false;
    bool m_hasLogParams = false;
};

}  // namespace Orvex::Support
