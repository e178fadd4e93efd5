// SESqlEngineException: the base of the SQL engine's own errors, whose texts come from the engine's
// message file.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/ErrorException.h"

namespace Orvex::SQLEngine {

constexpr int32_t SQLENGINE_COMPONENT_ID = 4;

class SESqlEngineException : public Support::ErrorException {
public:
    SESqlEngineException(Support::DiagState diagState, const Support::orvex_wstring& messageKey,
                         int64_t rowNumber, int32_t columnNumber);
    SESqlEngineException(Support::DiagState diagState, const Support::orvex_wstring& messageKey,
                         const std::vector<Support::orvex_wstring>& messageParams, int64_t rowNumber,
                         int32_t columnNumber);
    ~SESqlEngineException() override;
};

}  // namespace Orvex::SQLEngine
