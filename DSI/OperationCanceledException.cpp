#include "DSI/OperationCanceledException.h"

namespace Orvex::DSI {

using Support::ErrorException;
using Support::orvex_wstring;

OperationCanceledException::OperationCanceledException(int32_t componentId, const orvex_wstring& messageKey)
    : ErrorException(DIAG_OPERATION_CANCELED, componentId, messageKey) {}

OperationCanceledException::OperationCanceledException(int32_t componentId, const orvex_wstring& messageKey,
                                                       const std::vector<orvex_wstring>& messageParams)
    : ErrorException(DIAG_OPERATION_CANCELED, componentId, messageKey, messageParams) {}

OperationCanceledException::OperationCanceledException(Text, int32_t nativeErrorCode,
                                                       const orvex_wstring& messageText)
    : ErrorException(ErrorException::PreformattedMessage{}, DIAG_OPERATION_CANCELED, nativeErrorCode,
                     messageText) {}

OperationCanceledException::~OperationCanceledException() = default;

}  // namespace Orvex::DSI
