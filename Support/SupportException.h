// SupportException: an error of the Support library's code table (component 3).
#pragma once

#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportError.h"

namespace Orvex::Support {

class SupportException : public ErrorException {
public:
    explicit SupportException(const SupportError& error);
    SupportException(const SupportError& error, const std::vector<orvex_wstring>& messageParams);
    ~SupportException() override;
};

}  // namespace Orvex::Support
