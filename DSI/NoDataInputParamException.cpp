#include "DSI/NoDataInputParamException.h"

namespace Orvex::DSI {

NoDataInputParamException::NoDataInputParamException(int32_t componentId,
                                                     const Support::orvex_wstring& messageKey,
                                                     int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, componentId, messageKey, rowNumber, columnNumber) {}

NoDataInputParamException::~NoDataInputParamException() = default;

}  // namespace Orvex::DSI
