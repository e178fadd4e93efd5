// ReadFromOutputParamException: an input value asked of an output parameter (HY000).
#pragma once

#include <cstdint>

#include "Support/ErrorException.h"

namespace Orvex::DSI {

class ReadFromOutputParamException : public Support::ErrorException {
public:
    ReadFromOutputParamException(int32_t componentId, const Support::orvex_wstring& messageKey,
                                 int64_t rowNumber = -1, int32_t columnNumber = -1);
    ~ReadFromOutputParamException() override;
};

}  // namespace Orvex::DSI
