#include "SQLEngine/AETree/SESqlErrorException.h"

namespace Orvex::SQLEngine {

SESqlErrorException::SESqlErrorException(const SESqlError& error)
    : SESqlEngineException(error.GetDiagState(), error.GetMessageKey(), error.GetRowNumber(),
                           error.GetColumnNumber()) {}

SESqlErrorException::SESqlErrorException(const SESqlError& error,
                                         const std::vector<Support::orvex_wstring>& messageParams)
    : SESqlEngineException(error.GetDiagState(), error.GetMessageKey(), messageParams, error.GetRowNumber(),
                           error.GetColumnNumber()) {}

SESqlErrorException::~SESqlErrorException() = default;

}  // namespace Orvex::SQLEngine
