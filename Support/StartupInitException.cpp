#include "Support/StartupInitException.h"

namespace Orvex::Support {

StartupInitException::StartupInitException(const orvex_wstring& messageKey) : ProductException(messageKey) {}

StartupInitException::StartupInitException(const orvex_wstring& messageKey,
                                           const std::vector<orvex_wstring>& messageParams)
    : ProductException(messageKey, messageParams) {}

StartupInitException::~StartupInitException() = default;

}  // namespace Orvex::Support
