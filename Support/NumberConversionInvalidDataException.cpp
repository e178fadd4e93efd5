#include "Support/NumberConversionInvalidDataException.h"

namespace Orvex::Support {

NumberConversionInvalidDataException::NumberConversionInvalidDataException(const orvex_wstring& messageKey)
    : NumberConversionException(messageKey) {}

NumberConversionInvalidDataException::NumberConversionInvalidDataException(
    const orvex_wstring& messageKey, const std::vector<orvex_wstring>& messageParams)
    : NumberConversionException(messageKey, messageParams) {}

NumberConversionInvalidDataException::~NumberConversionInvalidDataException() = default;

}  // namespace Orvex::Support
