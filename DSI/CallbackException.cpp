#include "DSI/CallbackException.h"

namespace Orvex::DSI {

CallbackException::CallbackException(int32_t componentId, const Support::orvex_wstring& messageKey,
                                     int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, componentId, messageKey, rowNumber, columnNumber) {}

CallbackException::~CallbackException() = default;

}  // namespace Orvex::DSI
