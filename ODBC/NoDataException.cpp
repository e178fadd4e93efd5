#include "ODBC/NoDataException.h"

namespace Orvex::ODBC {

NoDataException::NoDataException(const Support::orvex_wstring& messageKey)
    : ODBCInternalException(messageKey) {}

NoDataException::~NoDataException() = default;

}  // namespace Orvex::ODBC
