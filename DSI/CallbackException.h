// CallbackException: a call from the data store back into the driver failed (HY000).
#pragma once

#include <cstdint>

#include "Support/ErrorException.h"

namespace Orvex::DSI {

class CallbackException : public Support::ErrorException {
public:
    CallbackException(int32_t componentId, const Support::orvex_wstring& messageKey, int64_t rowNumber = -1,
                      int32_t columnNumber = -1);
    ~CallbackException() override;
};

}  // namespace Orvex::DSI
