#include "ODBC/InvalidSQLTypeException.h"

namespace Orvex::ODBC {

InvalidSQLTypeException::InvalidSQLTypeException(const Support::orvex_wstring& messageKey)
    : InvalidTypeException(messageKey) {}

InvalidSQLTypeException::InvalidSQLTypeException(const Support::orvex_wstring& messageKey,
                                                 const std::vector<Support::orvex_wstring>& messageParams)
    : InvalidTypeException(messageKey, messageParams) {}

InvalidSQLTypeException::~InvalidSQLTypeException() = default;

}  // namespace Orvex::ODBC
