// InvalidTypeConversionException: no converter exists for a pair of types.
#pragma once

#include <vector>

#include "Support/SupportError.h"
#include "Support/SupportException.h"

namespace Orvex::Support {

class InvalidTypeConversionException : public SupportException {
public:
    explicit InvalidTypeConversionException(const SupportError& error);
    InvalidTypeConversionException(const SupportError& error,
                                   const std::vector<orvex_wstring>& messageParams);
    ~InvalidTypeConversionException() override;
};

}  // namespace Orvex::Support
