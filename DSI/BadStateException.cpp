#include "DSI/BadStateException.h"

namespace Orvex::DSI {

BadStateException::BadStateException(int32_t componentId, const Support::orvex_wstring& messageKey,
                                     int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, componentId, messageKey, rowNumber, columnNumber) {}

BadStateException::~BadStateException() = default;

}  // namespace Orvex::DSI
