#include "DSI/WriteToInputParamException.h"

namespace Orvex::DSI {

WriteToInputParamException::WriteToInputParamException(int32_t componentId,
                                                       const Support::orvex_wstring& messageKey,
                                                       int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, componentId, messageKey, rowNumber, columnNumber) {}

WriteToInputParamException::~WriteToInputParamException() = default;

}  // namespace Orvex::DSI
