// SELogicErrorException: an internal state that a correct engine never reaches.
#pragma once

#include <vector>

#include "SQLEngine/AETree/SESqlEngineException.h"

namespace Orvex::SQLEngine {

class SELogicErrorException : public SESqlEngineException {
public:
    // Every site passes the key "LogicError"; the parameters are the source unit and line, after a short
    // description of the bad value where one helps.
    SELogicErrorException(const Support::orvex_wstring& messageKey,
                          const std::vector<Support::orvex_wstring>& messageParams);
    ~SELogicErrorException() override;
};

}  // namespace Orvex::SQLEngine
