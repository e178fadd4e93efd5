// OperationCanceledException: an operation stopped because the application asked to cancel it
// (HY008).
#pragma once

#include <cstdint>
#include <vector>

#include "Support/ErrorException.h"

namespace Orvex::DSI {

constexpr Support::DiagState DIAG_OPERATION_CANCELED = static_cast<Support::DiagState>(68);

class OperationCanceledException : public Support::ErrorException {
public:
    OperationCanceledException(int32_t componentId, const Support::orvex_wstring& messageKey);
    OperationCanceledException(int32_t componentId, const Support::orvex_wstring& messageKey,
                               const std::vector<Support::orvex_wstring>& messageParams);
    // A finished text, never looked up.
    struct Text {};
    OperationCanceledException(Text, int32_t nativeErrorCode, const Support::orvex_wstring& messageText);
    ~OperationCanceledException() override;
};

}  // namespace Orvex::DSI
