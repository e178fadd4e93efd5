#include "Support/NumberConversionOutOfRangeException.h"

namespace Orvex::Support {

NumberConversionOutOfRangeException::NumberConversionOutOfRangeException(const orvex_wstring& messageKey)
    : NumberConversionException(messageKey) {}

NumberConversionOutOfRangeException::NumberConversionOutOfRangeException(
    const orvex_wstring& messageKey, const std::vector<orvex_wstring>& messageParams)
    : NumberConversionException(messageKey, messageParams) {}

NumberConversionOutOfRangeException::~NumberConversionOutOfRangeException() = default;

}  // namespace Orvex::Support
