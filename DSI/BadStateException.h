// BadStateException: an operation asked of an object in a state that does not allow it (HY000).
#pragma once

#include <cstdint>

#include "Support/ErrorException.h"

namespace Orvex::DSI {

class BadStateException : public Support::ErrorException {
public:
    BadStateException(int32_t componentId, const Support::orvex_wstring& messageKey, int64_t rowNumber = -1,
                      int32_t columnNumber = -1);
    ~BadStateException() override;
};

}  // namespace Orvex::DSI
