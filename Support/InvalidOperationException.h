// InvalidOperationException: an operation that the object's type or state does not allow; never a
// SupportException.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportError.h"

namespace Orvex::Support {

class InvalidOperationException : public ErrorException {
public:
    explicit InvalidOperationException(const SupportError& error);
    InvalidOperationException(const SupportError& error, const std::vector<orvex_wstring>& messageParams);
    // For layers that raise it under their own state and component.
    InvalidOperationException(DiagState diagState, int32_t componentId, const SupportError& error,
                              const std::vector<orvex_wstring>& messageParams);
    InvalidOperationException(DiagState diagState, int32_t componentId, const orvex_wstring& messageKey,
                              const std::vector<orvex_wstring>& messageParams);
    ~InvalidOperationException() override;
};

}  // namespace Orvex::Support
