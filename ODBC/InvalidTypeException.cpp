#include "ODBC/InvalidTypeException.h"

namespace Orvex::ODBC {

InvalidTypeException::InvalidTypeException(const Support::orvex_wstring& messageKey)
    : ODBCInternalException(messageKey) {}

InvalidTypeException::InvalidTypeException(const Support::orvex_wstring& messageKey,
                                           const std::vector<Support::orvex_wstring>& messageParams)
    : ODBCInternalException(messageKey, messageParams) {}

InvalidTypeException::~InvalidTypeException() = default;

}  // namespace Orvex::ODBC
