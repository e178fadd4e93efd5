#include "SQLEngine/AETree/SESqlEngineException.h"

namespace Orvex::SQLEngine {

SESqlEngineException::SESqlEngineException(Support::DiagState diagState,
                                           const Support::orvex_wstring& messageKey, int64_t rowNumber,
                                           int32_t columnNumber)
    : ErrorException(diagState, SQLENGINE_COMPONENT_ID, messageKey, rowNumber, columnNumber) {}

SESqlEngineException::SESqlEngineException(Support::DiagState diagState,
                                           const Support::orvex_wstring& messageKey,
                                           const std::vector<Support::orvex_wstring>& messageParams,
                                           int64_t rowNumber, int32_t columnNumber)
    : ErrorException(diagState, SQLENGINE_COMPONENT_ID, messageKey, messageParams, rowNumber, columnNumber) {}

SESqlEngineException::~SESqlEngineException() = default;

}  // namespace Orvex::SQLEngine
