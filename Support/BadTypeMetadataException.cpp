#include "Support/BadTypeMetadataException.h"

namespace Orvex::Support {

BadTypeMetadataException::BadTypeMetadataException(const SupportError& error) : SupportException(error) {}

BadTypeMetadataException::BadTypeMetadataException(const SupportError& error,
                                                   const std::vector<orvex_wstring>& messageParams)
    : SupportException(error, messageParams) {}

BadTypeMetadataException::~BadTypeMetadataException() = default;

}  // namespace Orvex::Support
