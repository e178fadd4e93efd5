// WriteToDefaultParamException: an output cell asked of an input parameter that takes its default (HY000).
#pragma once

#include <cstdint>

#include "Support/ErrorException.h"

namespace Orvex::DSI {

class WriteToDefaultParamException : public Support::ErrorException {
public:
    WriteToDefaultParamException(int32_t componentId, const Support::orvex_wstring& messageKey,
                                 int64_t rowNumber = -1, int32_t columnNumber = -1);
    ~WriteToDefaultParamException() override;
};

}  // namespace Orvex::DSI
