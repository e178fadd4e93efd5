#include "Support/ErrorException.h"

#include "Support/IMessageSource.h"

namespace Orvex::Support {

namespace {

constexpr const char* kNoMessageSourceText = "Cannot create a message with a NULL message source";

}  // namespace

ErrorException::ErrorException(DiagState diagState, int32_t componentId, const orvex_wstring& messageKey,
                               int64_t rowNumber, int32_t columnNumber)
    : m_diagState(diagState),
      m_componentId(componentId),
      m_message(messageKey),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber) {}

ErrorException::ErrorException(DiagState diagState, int32_t componentId, const orvex_wstring& messageKey,
                               const std::vector<orvex_wstring>& messageParams, int64_t rowNumber,
                               int32_t columnNumber)
    : m_diagState(diagState),
      m_componentId(componentId),
      m_message(messageKey),
      m_messageParams(messageParams),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber),
      m_hasParams(true) {}

ErrorException::ErrorException(PreformattedMessage, DiagState diagState, int32_t nativeErrorCode,
                               const orvex_wstring& messageText, int64_t rowNumber, int32_t columnNumber)
    : m_diagState(diagState),
      m_componentId(0),
      m_nativeErrorCode(nativeErrorCode),
      m_message(messageText),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber),
      m_preformatted(true),
      m_made(true) {}

ErrorException::ErrorException(PreformattedMessage, const SQLState& sqlState, int32_t nativeErrorCode,
                               const orvex_wstring& messageText, int64_t rowNumber, int32_t columnNumber)
    : m_diagState(DIAG_GENERAL_ERROR),
      m_sqlState(sqlState),
      m_componentId(0),
      m_nativeErrorCode(nativeErrorCode),
      m_message(messageText),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber),
      m_preformatted(true),
      m_made(true) {}

ErrorException::ErrorException(const SQLState& sqlState, int32_t componentId, const orvex_wstring& messageKey,
                               int64_t rowNumber, int32_t columnNumber)
    : m_diagState(DIAG_GENERAL_ERROR),
      m_sqlState(sqlState),
      m_componentId(componentId),
      m_message(messageKey),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber) {}

ErrorException::ErrorException(const SQLState& sqlState, int32_t componentId, const orvex_wstring& messageKey,
                               const std::vector<orvex_wstring>& messageParams, int64_t rowNumber,
                               int32_t columnNumber)
    : m_diagState(DIAG_GENERAL_ERROR),
      m_sqlState(sqlState),
      m_componentId(componentId),
      m_message(messageKey),
      m_messageParams(messageParams),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber),
      m_hasParams(true) {}

ErrorException::~ErrorException() = default;

void ErrorException::SetRowNumberIfUnknown(int64_t rowNumber) {
    if (m_rowNumber == -1) {
        m_rowNumber = rowNumber;
    }
}

void ErrorException::SetColumnNumberIfUnknown(int32_t columnNumber) {
    if (m_columnNumber == -1) {
        m_columnNumber = columnNumber;
    }
}

void ErrorException::CreateMessage(IMessageSource* messageSource, const std::string& locale) {
    if (messageSource == nullptr) {
        // The key stays: replacing it with the fallback text would make a later lookup with a real
        // source search for that text instead of the key.
        m_nativeErrorCode = -1;
        return;
    }
    orvex_wstring text("");
    if (m_hasLogParams) {
        messageSource->LoadMessage(locale, m_message, m_componentId, m_logParams, m_logMessage);
    }
    if (m_hasParams) {
        messageSource->LoadMessage(locale, m_message, m_componentId, m_messageParams, text,
                                   m_nativeErrorCode);
    } else {
        messageSource->LoadMessage(locale, m_message, m_componentId, text, m_nativeErrorCode);
    }
    m_message = std::move(text);
    m_made = true;
}

int32_t ErrorException::GetNativeErrorCode(IMessageSource* messageSource, const std::string& locale) {
    if (NeedsMessage()) {
        CreateMessage(messageSource, locale);
    }
    return m_nativeErrorCode;
}

void ErrorException::SetLogMessageParams(const std::vector<orvex_wstring>& logParams) {
    if (NeedsMessage()) {
        m_logParams = logParams;
        m_hasLogParams = true;
    }
}

orvex_wstring ErrorException::GetLogMessageText(IMessageSource* messageSource, const std::string& locale) {
    orvex_wstring text = GetMessageText(messageSource, locale);
    return m_hasLogParams && m_made ? m_logMessage : text;
}

orvex_wstring ErrorException::GetMessageText(IMessageSource* messageSource, const std::string& locale) {
    if (NeedsMessage()) {
        CreateMessage(messageSource, locale);
        if (!m_made) {
            return orvex_wstring(kNoMessageSourceText);
        }
    }
    return m_message;
}

}  // namespace Orvex::Support
