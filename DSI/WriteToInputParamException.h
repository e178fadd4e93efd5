// WriteToInputParamException: an output cell asked of an input parameter (HY000).
#pragma once

#include <cstdint>

#include "Support/ErrorException.h"

namespace Orvex::DSI {

class WriteToInputParamException : public Support::ErrorException {
public:
    WriteToInputParamException(int32_t componentId, const Support::orvex_wstring& messageKey,
                               int64_t rowNumber = -1, int32_t columnNumber = -1);
    ~WriteToInputParamException() override;
};

}  // namespace Orvex::DSI
