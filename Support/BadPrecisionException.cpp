#include "Support/BadPrecisionException.h"

namespace Orvex::Support {

BadPrecisionException::BadPrecisionException(const SupportError& error) : BadTypeMetadataException(error) {}

BadPrecisionException::BadPrecisionException(const SupportError& error,
                                             const std::vector<orvex_wstring>& messageParams)
    : BadTypeMetadataException(error, messageParams) {}

BadPrecisionException::~BadPrecisionException() = default;

}  // namespace Orvex::Support
