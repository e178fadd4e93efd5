#include "Support/InvalidTypeConversionException.h"

namespace Orvex::Support {

InvalidTypeConversionException::InvalidTypeConversionException(const SupportError& error)
    : SupportException(error) {}

InvalidTypeConversionException::InvalidTypeConversionException(
    const SupportError& error, const std::vector<orvex_wstring>& messageParams)
    : SupportException(error, messageParams) {}

InvalidTypeConversionException::~InvalidTypeConversionException() = default;

}  // namespace Orvex::Support
