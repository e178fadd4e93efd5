#include "Support/NumberConversionException.h"

namespace Orvex::Support {

NumberConversionException::NumberConversionException(const orvex_wstring& messageKey)
    : ProductException(messageKey) {}

NumberConversionException::NumberConversionException(const orvex_wstring& messageKey,
                                                     const std::vector<orvex_wstring>& messageParams)
    : ProductException(messageKey, messageParams) {}

NumberConversionException::~NumberConversionException() = default;

}  // namespace Orvex::Support
