#include "SQLEngine/AETree/SEInvalidArgumentException.h"

namespace Orvex::SQLEngine {

SEInvalidArgumentException::SEInvalidArgumentException(
    const Support::orvex_wstring& messageKey, const std::vector<Support::orvex_wstring>& messageParams)
    : InvalidArgumentException(Support::DIAG_GENERAL_ERROR, Support::SUPPORT_COMPONENT_ID, messageKey,
                               messageParams) {}

SEInvalidArgumentException::~SEInvalidArgumentException() = default;

}  // namespace Orvex::SQLEngine
