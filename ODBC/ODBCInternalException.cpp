#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {

using Support::DIAG_GENERAL_ERROR;
using Support::ODBC_COMPONENT_ID;

ODBCInternalException::ODBCInternalException(const Support::orvex_wstring& messageKey)
    : ErrorException(DIAG_GENERAL_ERROR, ODBC_COMPONENT_ID, messageKey) {}

ODBCInternalException::ODBCInternalException(const Support::orvex_wstring& messageKey,
                                             const std::vector<Support::orvex_wstring>& messageParams)
    : ErrorException(DIAG_GENERAL_ERROR, ODBC_COMPONENT_ID, messageKey, messageParams) {}

ODBCInternalException::~ODBCInternalException() = default;

}  // namespace Orvex::ODBC
