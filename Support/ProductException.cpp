#include "Support/ProductException.h"

namespace Orvex::Support {

ProductException::ProductException(const orvex_wstring& messageKey)
    : ErrorException(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, messageKey) {}

ProductException::ProductException(const orvex_wstring& messageKey,
                                   const std::vector<orvex_wstring>& messageParams)
    : ErrorException(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, messageKey, messageParams) {}

ProductException::~ProductException() = default;

}  // namespace Orvex::Support
