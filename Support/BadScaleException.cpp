#include "Support/BadScaleException.h"

namespace Orvex::Support {

BadScaleException::BadScaleException(const SupportError& error) : BadTypeMetadataException(error) {}

BadScaleException::BadScaleException(const SupportError& error,
                                     const std::vector<orvex_wstring>& messageParams)
    : BadTypeMetadataException(error, messageParams) {}

BadScaleException::~BadScaleException() = default;

}  // namespace Orvex::Support
