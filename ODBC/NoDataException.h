// NoDataException: a call that has nothing (more) to return: the caller answers SQL_NO_DATA.
#pragma once

#include "Support/ErrorException.h"

namespace Orvex::ODBC {

class NoDataException : public Support::ErrorException {
public:
    explicit NoDataException(const Support::orvex_wstring& messageKey);
    ~NoDataException() override;
};

}  // namespace Orvex::ODBC
