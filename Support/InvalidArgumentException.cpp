#include "Support/InvalidArgumentException.h"

namespace Orvex::Support {

InvalidArgumentException::InvalidArgumentException(const SupportError& error)
    : ErrorException(error.GetDiagState(), SUPPORT_COMPONENT_ID, error.GetMessageKey(), error.GetRowNumber(),
                     error.GetColumnNumber()) {}

InvalidArgumentException::InvalidArgumentException(const SupportError& error,
                                                   const std::vector<orvex_wstring>& messageParams)
    : ErrorException(error.GetDiagState(), SUPPORT_COMPONENT_ID, error.GetMessageKey(), messageParams,
                     error.GetRowNumber(), error.GetColumnNumber()) {}

InvalidArgumentException::InvalidArgumentException(DiagState diagState, int32_t componentId,
                                                   const SupportError& error,
                                                   const std::vector<orvex_wstring>& messageParams)
    : ErrorException(diagState, componentId, error.GetMessageKey(), messageParams, error.GetRowNumber(),
                     error.GetColumnNumber()) {}

InvalidArgumentException::InvalidArgumentException(DiagState diagState, int32_t componentId,
                                                   const orvex_wstring& messageKey,
                                                   const std::vector<orvex_wstring>& messageParams)
    : ErrorException(diagState, componentId, messageKey, messageParams) {}

InvalidArgumentException::~InvalidArgumentException() = default;

}  // namespace Orvex::Support
