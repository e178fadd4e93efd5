// StartupInitException: a driver start-up setting that cannot be used.
#pragma once

#include <vector>

#include "Support/ProductException.h"

namespace Orvex::Support {

class StartupInitException : public ProductException {
public:
    explicit StartupInitException(const orvex_wstring& messageKey);
    StartupInitException(const orvex_wstring& messageKey, const std::vector<orvex_wstring>& messageParams);
    ~StartupInitException() override;
};

}  // namespace Orvex::Support
