// InvalidSQLTypeException: an SQL type code a parameter descriptor record does not accept.
#pragma once

#include <vector>

#include "ODBC/InvalidTypeException.h"

namespace Orvex::ODBC {

class InvalidSQLTypeException : public InvalidTypeException {
public:
    explicit InvalidSQLTypeException(const Support::orvex_wstring& messageKey);
    InvalidSQLTypeException(const Support::orvex_wstring& messageKey,
                            const std::vector<Support::orvex_wstring>& messageParams);
    ~InvalidSQLTypeException() override;
};

}  // namespace Orvex::ODBC
