#include "DSI/ReadFromOutputParamException.h"

namespace Orvex::DSI {

ReadFromOutputParamException::ReadFromOutputParamException(int32_t componentId,
                                                           const Support::orvex_wstring& messageKey,
                                                           int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, componentId, messageKey, rowNumber, columnNumber) {}

ReadFromOutputParamException::~ReadFromOutputParamException() = default;

}  // namespace Orvex::DSI
