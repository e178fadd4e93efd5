// BadScaleException: a type description with an invalid scale.
#pragma once

#include <vector>

#include "Support/BadTypeMetadataException.h"
#include "Support/SupportError.h"

namespace Orvex::Support {

class BadScaleException : public BadTypeMetadataException {
public:
    explicit BadScaleException(const SupportError& error);
    BadScaleException(const SupportError& error, const std::vector<orvex_wstring>& messageParams);
    ~BadScaleException() override;
};

}  // namespace Orvex::Support
