#include "SQLEngine/AETree/SEInvalidParseTreeException.h"

namespace Orvex::SQLEngine {

SEInvalidParseTreeException::SEInvalidParseTreeException(
    const Support::orvex_wstring& messageKey, const std::vector<Support::orvex_wstring>& messageParams)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, messageKey, messageParams, -1, -1) {}

SEInvalidParseTreeException::~SEInvalidParseTreeException() = default;

}  // namespace Orvex::SQLEngine
