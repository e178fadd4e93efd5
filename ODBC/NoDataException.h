// NoDataException: a read found nothing to answer; the call returns SQL_NO_DATA without a diagnostic.
#pragma once

#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {

class NoDataException : public ODBCInternalException {
public:
    explicit NoDataException(const Support::orvex_wstring& messageKey);
    ~NoDataException() override;
};

}  // namespace Orvex::ODBC
