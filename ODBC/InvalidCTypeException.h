// InvalidCTypeException: a C type code an application descriptor record does not accept.
#pragma once

#include <vector>

#include "ODBC/InvalidTypeException.h"

namespace Orvex::ODBC {

class InvalidCTypeException : public InvalidTypeException {
public:
    explicit InvalidCTypeException(const Support::orvex_wstring& messageKey);
    InvalidCTypeException(const Support::orvex_wstring& messageKey,
                          const std::vector<Support::orvex_wstring>& messageParams);
    ~InvalidCTypeException() override;
};

}  // namespace Orvex::ODBC
