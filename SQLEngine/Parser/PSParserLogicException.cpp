#include "SQLEngine/Parser/PSParserLogicException.h"

namespace Orvex::SQLEngine {

PSParserLogicException::PSParserLogicException(const Support::orvex_wstring& messageKey,
                                               const std::vector<Support::orvex_wstring>& messageParams)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, messageKey, messageParams, -1, -1) {}

PSParserLogicException::PSParserLogicException(const Support::orvex_wstring& messageKey)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, messageKey, -1, -1) {}

PSParserLogicException::~PSParserLogicException() = default;

}  // namespace Orvex::SQLEngine
