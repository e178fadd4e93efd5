// NoDataException: a read that found no value; the handle answers SQL_NO_DATA and posts nothing.
#pragma once

#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {

class NoDataException : public ODBCInternalException {
public:
    explicit NoDataException(const Support::orvex_wstring& messageKey);
    ~NoDataException() override;
};

}  // namespace Orvex::ODBC
