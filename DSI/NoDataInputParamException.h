// NoDataInputParamException: an input value asked of a parameter whose value arrives another way (HY000).
#pragma once

#include <cstdint>

#include "Support/ErrorException.h"

namespace Orvex::DSI {

class NoDataInputParamException : public Support::ErrorException {
public:
    NoDataInputParamException(int32_t componentId, const Support::orvex_wstring& messageKey,
                              int64_t rowNumber = -1, int32_t columnNumber = -1);
    ~NoDataInputParamException() override;
};

}  // namespace Orvex::DSI
