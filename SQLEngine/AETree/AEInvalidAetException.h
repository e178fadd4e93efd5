// AEInvalidAetException: an algebra tree built or validated without a part it needs.
#pragma once

#include <vector>

#include "SQLEngine/AETree/SESqlEngineException.h"

namespace Orvex::SQLEngine {

class AEInvalidAetException : public SESqlEngineException {
public:
    // Every site passes the key "InvalidAET"; the parameters are the source unit and line.
    AEInvalidAetException(const Support::orvex_wstring& messageKey,
                          const std::vector<Support::orvex_wstring>& messageParams);
    ~AEInvalidAetException() override;
};

}  // namespace Orvex::SQLEngine
