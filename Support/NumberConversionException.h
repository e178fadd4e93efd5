// NumberConversionException: text that is not a number, or a number out of range.
#pragma once

#include <vector>

#include "Support/ProductException.h"

namespace Orvex::Support {

class NumberConversionException : public ProductException {
public:
    explicit NumberConversionException(const orvex_wstring& messageKey);
    NumberConversionException(const orvex_wstring& messageKey,
                              const std::vector<orvex_wstring>& messageParams);
    ~NumberConversionException() override;
};

}  // namespace Orvex::Support
