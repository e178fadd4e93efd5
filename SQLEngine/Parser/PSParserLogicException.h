// PSParserLogicException: an internal failure of the parser, never the statement's fault (HY000).
#pragma once

#include <vector>

#include "SQLEngine/AETree/SESqlEngineException.h"

namespace Orvex::SQLEngine {

class PSParserLogicException : public SESqlEngineException {
public:
    PSParserLogicException(const Support::orvex_wstring& messageKey,
                           const std::vector<Support::orvex_wstring>& messageParams);
    explicit PSParserLogicException(const Support::orvex_wstring& messageKey);
    ~PSParserLogicException() override;
};

}  // namespace Orvex::SQLEngine
