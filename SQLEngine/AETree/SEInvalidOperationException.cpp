#include "SQLEngine/AETree/SEInvalidOperationException.h"

namespace Orvex::SQLEngine {

SEInvalidOperationException::SEInvalidOperationException(
    const Support::orvex_wstring& messageKey, const std::vector<Support::orvex_wstring>& messageParams)
    : InvalidOperationException(Support::DIAG_GENERAL_ERROR, Support::SUPPORT_COMPONENT_ID, messageKey,
                                messageParams) {}

SEInvalidOperationException::~SEInvalidOperationException() = default;

}  // namespace Orvex::SQLEngine
