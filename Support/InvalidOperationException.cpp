#include "Support/InvalidOperationException.h"

namespace Orvex::Support {

InvalidOperationException::InvalidOperationException(const SupportError& error)
    : ErrorException(error.GetDiagState(), SUPPORT_COMPONENT_ID, error.GetMessageKey(), error.GetRowNumber(),
                     error.GetColumnNumber()) {}

InvalidOperationException::InvalidOperationException(const SupportError& error,
                                                     const std::vector<orvex_wstring>& messageParams)
    : ErrorException(error.GetDiagState(), SUPPORT_COMPONENT_ID, error.GetMessageKey(), messageParams,
                     error.GetRowNumber(), error.GetColumnNumber()) {}

InvalidOperationException::InvalidOperationException(DiagState diagState, int32_t componentId,
                                                     const SupportError& error,
                                                     const std::vector<orvex_wstring>& messageParams)
    : ErrorException(diagState, componentId, error.GetMessageKey(), messageParams, error.GetRowNumber(),
                     error.GetColumnNumber()) {}

InvalidOperationException::InvalidOperationException(DiagState diagState, int32_t componentId,
                                                     const orvex_wstring& messageKey,
                                                     const std::vector<orvex_wstring>& messageParams)
    : ErrorException(diagState, componentId, messageKey, messageParams) {}

InvalidOperationException::~InvalidOperationException() = default;

}  // namespace Orvex::Support
