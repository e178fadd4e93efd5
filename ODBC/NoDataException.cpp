#include "ODBC/NoDataException.h"

namespace Orvex::ODBC {

// Never posted: the statement answers SQL_NO_DATA instead.
NoDataException::NoDataException(const Support::orvex_wstring& messageKey)
    : ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID, messageKey) {}

NoDataException::~NoDataException() = default;

}  // namespace Orvex::ODBC
