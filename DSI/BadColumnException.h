// BadColumnException: a column number, metadata column tag or column name that no column has.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIException.h"

namespace Orvex::DSI {

class BadColumnException : public DSIException {
public:
    explicit BadColumnException(const Support::orvex_wstring& messageKey, int64_t rowNumber = -1,
                                int32_t columnNumber = -1);
    BadColumnException(const Support::orvex_wstring& messageKey,
                       const std::vector<Support::orvex_wstring>& messageParams, int64_t rowNumber = -1,
                       int32_t columnNumber = -1);
    ~BadColumnException() override;
};

}  // namespace Orvex::DSI
