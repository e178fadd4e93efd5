#include "ODBC/InvalidCTypeException.h"

namespace Orvex::ODBC {

InvalidCTypeException::InvalidCTypeException(const Support::orvex_wstring& messageKey)
    : InvalidTypeException(messageKey) {}

InvalidCTypeException::InvalidCTypeException(const Support::orvex_wstring& messageKey,
                                             const std::vector<Support::orvex_wstring>& messageParams)
    : InvalidTypeException(messageKey, messageParams) {}

InvalidCTypeException::~InvalidCTypeException() = default;

}  // namespace Orvex::ODBC
