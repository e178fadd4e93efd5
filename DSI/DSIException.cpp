#include "DSI/DSIException.h"

namespace Orvex::DSI {

using Support::DIAG_GENERAL_ERROR;
using Support::DiagState;
using Support::DSI_COMPONENT_ID;
using Support::ErrorException;
using Support::orvex_wstring;

DSIException::DSIException(const orvex_wstring& messageKey, int64_t rowNumber, int32_t columnNumber)
    : ErrorException(DIAG_GENERAL_ERROR, DSI_COMPONENT_ID, messageKey, rowNumber, columnNumber) {}

DSIException::DSIException(const orvex_wstring& messageKey, const std::vector<orvex_wstring>& messageParams,
                           int64_t rowNumber, int32_t columnNumber)
    : ErrorException(DIAG_GENERAL_ERROR, DSI_COMPONENT_ID, messageKey, messageParams, rowNumber,
                     columnNumber) {}

DSIException::DSIException(DiagState diagState, const orvex_wstring& messageKey, int64_t rowNumber,
                           int32_t columnNumber)
    : ErrorException(diagState, DSI_COMPONENT_ID, messageKey, rowNumber, columnNumber) {}

DSIException::DSIException(DiagState diagState, const orvex_wstring& messageKey,
                           const std::vector<orvex_wstring>& messageParams, int64_t rowNumber,
                           int32_t columnNumber)
    : ErrorException(diagState, DSI_COMPONENT_ID, messageKey, messageParams, rowNumber, columnNumber) {}

DSIException::DSIException(int32_t nativeErrorCode, const orvex_wstring& messageText, int64_t rowNumber,
                           int32_t columnNumber)
    : ErrorException(ErrorException::PreformattedMessage{}, DIAG_GENERAL_ERROR, nativeErrorCode, messageText,
                     rowNumber, columnNumber) {}

DSIException::~DSIException() = default;

}  // namespace Orvex::DSI
