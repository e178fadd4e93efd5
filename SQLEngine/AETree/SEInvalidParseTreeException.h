// SEInvalidParseTreeException: a parse tree of a shape the algebra-tree code does not expect.
#pragma once

#include <vector>

#include "SQLEngine/AETree/SESqlEngineException.h"

namespace Orvex::SQLEngine {

class SEInvalidParseTreeException : public SESqlEngineException {
public:
    // Every site passes the key "InvalidParseTree"; the parameters are the source unit and line.
    SEInvalidParseTreeException(const Support::orvex_wstring& messageKey,
                                const std::vector<Support::orvex_wstring>& messageParams);
    ~SEInvalidParseTreeException() override;
};

}  // namespace Orvex::SQLEngine
