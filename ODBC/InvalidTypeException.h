// InvalidTypeException: a type code a descriptor field does not accept (caught apart from other internal
// errors and answered as HY021).
#pragma once

#include <vector>

#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {

class InvalidTypeException : public ODBCInternalException {
public:
    explicit InvalidTypeException(const Support::orvex_wstring& messageKey);
    InvalidTypeException(const Support::orvex_wstring& messageKey,
                         const std::vector<Support::orvex_wstring>& messageParams);
    ~InvalidTypeException() override;
};

}  // namespace Orvex::ODBC
