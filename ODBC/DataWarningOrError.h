// DataWarningOrError: a data-exchange condition that the diagnostics record as a warning or an error.
#pragma once

#include <cstdint>

#include "Support/ErrorException.h"

namespace Orvex::ODBC {

// Thrown so that the code that meets the condition need not know the handle; its component is the
// ODBC layer's.
class DataWarningOrError : public Support::ErrorException {
public:
    DataWarningOrError(bool isError, Support::DiagState diagState, const Support::orvex_wstring& messageKey,
                       int64_t rowNumber, int32_t columnNumber);
    ~DataWarningOrError() override;

    bool IsError() const { return m_isError; }

private:
    bool m_isError;
};

}  // namespace Orvex::ODBC
