// NumberConversionInvalidDataException: text that is not a number.
#pragma once

#include <vector>

#include "Support/NumberConversionException.h"

namespace Orvex::Support {

class NumberConversionInvalidDataException : public NumberConversionException {
public:
    explicit NumberConversionInvalidDataException(const orvex_wstring& messageKey);
    NumberConversionInvalidDataException(const orvex_wstring& messageKey,
                                         const std::vector<orvex_wstring>& messageParams);
    ~NumberConversionInvalidDataException() override;
};

}  // namespace Orvex::Support
