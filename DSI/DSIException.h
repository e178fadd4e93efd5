// DSIException: every error of the data store interface; its texts live in the ODBC component's file.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/ErrorException.h"

namespace Orvex::DSI {

class DSIException : public Support::ErrorException {
public:
    // Component 2, general error (HY000).
    explicit DSIException(const Support::orvex_wstring& messageKey, int64_t rowNumber = -1,
                          int32_t columnNumber = -1);
    DSIException(const Support::orvex_wstring& messageKey,
                 const std::vector<Support::orvex_wstring>& messageParams, int64_t rowNumber = -1,
                 int32_t columnNumber = -1);
    DSIException(Support::DiagState diagState, const Support::orvex_wstring& messageKey,
                 int64_t rowNumber = -1, int32_t columnNumber = -1);
    DSIException(Support::DiagState diagState, const Support::orvex_wstring& messageKey,
                 const std::vector<Support::orvex_wstring>& messageParams, int64_t rowNumber = -1,
                 int32_t columnNumber = -1);
    // A finished text, never looked up in a message file.
    DSIException(int32_t nativeErrorCode, const Support::orvex_wstring& messageText, int64_t rowNumber = -1,
                 int32_t columnNumber = -1);
    ~DSIException() override;
};

}  // namespace Orvex::DSI
