// BadPrecisionException: a type description with an invalid precision.
#pragma once

#include <vector>

#include "Support/BadTypeMetadataException.h"
#include "Support/SupportError.h"

namespace Orvex::Support {

class BadPrecisionException : public BadTypeMetadataException {
public:
    explicit BadPrecisionException(const SupportError& error);
    BadPrecisionException(const SupportError& error, const std::vector<orvex_wstring>& messageParams);
    ~BadPrecisionException() override;
};

}  // namespace Orvex::Support
