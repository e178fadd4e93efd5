// BadTypeMetadataException: a type description with an invalid precision or scale.
#pragma once

#include <vector>

#include "Support/SupportError.h"
#include "Support/SupportException.h"

namespace Orvex::Support {

class BadTypeMetadataException : public SupportException {
public:
    explicit BadTypeMetadataException(const SupportError& error);
    BadTypeMetadataException(const SupportError& error, const std::vector<orvex_wstring>& messageParams);
    ~BadTypeMetadataException() override;
};

}  // namespace Orvex::Support
