// NumberConversionOutOfRangeException: a number out of the target's range.
#pragma once

#include <vector>

#include "Support/NumberConversionException.h"

namespace Orvex::Support {

class NumberConversionOutOfRangeException : public NumberConversionException {
public:
    explicit NumberConversionOutOfRangeException(const orvex_wstring& messageKey);
    NumberConversionOutOfRangeException(const orvex_wstring& messageKey,
                                        const std::vector<orvex_wstring>& messageParams);
    ~NumberConversionOutOfRangeException() override;
};

}  // namespace Orvex::Support
