// ProductException: a failure of a platform service (threads, registry, files); never a SupportException.
#pragma once

#include <vector>

#include "Support/ErrorException.h"

namespace Orvex::Support {

class ProductException : public ErrorException {
public:
    explicit ProductException(const orvex_wstring& messageKey);
    ProductException(const orvex_wstring& messageKey, const std::vector<orvex_wstring>& messageParams);
    ~ProductException() override;
};

}  // namespace Orvex::Support
