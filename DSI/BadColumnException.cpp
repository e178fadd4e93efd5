#include "DSI/BadColumnException.h"

namespace Orvex::DSI {

BadColumnException::BadColumnException(const Support::orvex_wstring& messageKey, int64_t rowNumber,
                                       int32_t columnNumber)
    : DSIException(messageKey, rowNumber, columnNumber) {}

BadColumnException::BadColumnException(const Support::orvex_wstring& messageKey,
                                       const std::vector<Support::orvex_wstring>& messageParams,
                                       int64_t rowNumber, int32_t columnNumber)
    : DSIException(messageKey, messageParams, rowNumber, columnNumber) {}

BadColumnException::~BadColumnException() = default;

}  // namespace Orvex::DSI
