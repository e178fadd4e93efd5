// ODBCInternalException: the ODBC layer's own internal conditions, reported as general errors (HY000).
#pragma once

#include <vector>

#include "Support/ErrorException.h"

namespace Orvex::ODBC {

class ODBCInternalException : public Support::ErrorException {
public:
    explicit ODBCInternalException(const Support::orvex_wstring& messageKey);
    ODBCInternalException(const Support::orvex_wstring& messageKey,
                          const std::vector<Support::orvex_wstring>& messageParams);
    ~ODBCInternalException() override;
};

}  // namespace Orvex::ODBC
