#include "DSI/WriteToDefaultParamException.h"

namespace Orvex::DSI {

WriteToDefaultParamException::WriteToDefaultParamException(int32_t componentId,
                                                           const Support::orvex_wstring& messageKey,
                                                           int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, componentId, messageKey, rowNumber, columnNumber) {}

WriteToDefaultParamException::~WriteToDefaultParamException() = default;

}  // namespace Orvex::DSI
