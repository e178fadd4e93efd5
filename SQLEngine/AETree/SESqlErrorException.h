// SESqlErrorException: an error in the user's statement, or a capability the data source lacks, named by
// an engine error id.
#pragma once

#include <vector>

#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/AETree/SESqlError.h"

namespace Orvex::SQLEngine {

class SESqlErrorException : public SESqlEngineException {
public:
    explicit SESqlErrorException(const SESqlError& error);
    SESqlErrorException(const SESqlError& error, const std::vector<Support::orvex_wstring>& messageParams);
    ~SESqlErrorException() override;
};

}  // namespace Orvex::SQLEngine
