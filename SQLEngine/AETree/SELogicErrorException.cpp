#include "SQLEngine/AETree/SELogicErrorException.h"

namespace Orvex::SQLEngine {

SELogicErrorException::SELogicErrorException(const Support::orvex_wstring& messageKey,
                                             const std::vector<Support::orvex_wstring>& messageParams)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, messageKey, messageParams, -1, -1) {}

SELogicErrorException::~SELogicErrorException() = default;

}  // namespace Orvex::SQLEngine
