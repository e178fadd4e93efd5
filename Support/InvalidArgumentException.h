// InvalidArgumentException: an invalid argument; never a SupportException.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportError.h"

namespace Orvex::Support {

class InvalidArgumentException : public ErrorException {
public:
    explicit InvalidArgumentException(const SupportError& error);
    InvalidArgumentException(const SupportError& error, const std::vector<orvex_wstring>& messageParams);
    // For layers that raise it under their own state and component.
    InvalidArgumentException(DiagState diagState, int32_t componentId, const SupportError& error,
                             const std::vector<orvex_wstring>& messageParams);
    InvalidArgumentException(DiagState diagState, int32_t componentId, const orvex_wstring& messageKey,
                             const std::vector<orvex_wstring>& messageParams);
    ~InvalidArgumentException() override;
};

}  // namespace Orvex::Support
