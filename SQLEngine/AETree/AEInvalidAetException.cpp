#include "SQLEngine/AETree/AEInvalidAetException.h"

namespace Orvex::SQLEngine {

AEInvalidAetException::AEInvalidAetException(const Support::orvex_wstring& messageKey,
                                             const std::vector<Support::orvex_wstring>& messageParams)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, messageKey, messageParams, -1, -1) {}

AEInvalidAetException::~AEInvalidAetException() = default;

}  // namespace Orvex::SQLEngine
