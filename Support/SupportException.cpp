#include "Support/SupportException.h"

namespace Orvex::Support {

SupportException::SupportException(const SupportError& error)
    : ErrorException(error.GetDiagState(), SUPPORT_COMPONENT_ID, error.GetMessageKey(), error.GetRowNumber(),
                     error.GetColumnNumber()) {}

SupportException::SupportException(const SupportError& error, const std::vector<orvex_wstring>& messageParams)
    : ErrorException(error.GetDiagState(), SUPPORT_COMPONENT_ID, error.GetMessageKey(), messageParams,
                     error.GetRowNumber(), error.GetColumnNumber()) {}

SupportException::~SupportException() = default;

}  // namespace Orvex::Support
