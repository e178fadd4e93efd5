#include "ODBC/DataWarningOrError.h"

namespace Orvex::ODBC {

DataWarningOrError::DataWarningOrError(bool isError, Support::DiagState diagState,
                                       const Support::orvex_wstring& messageKey, int64_t rowNumber,
                                       int32_t columnNumber)
    : ErrorException(diagState, Support::ODBC_COMPONENT_ID, messageKey, rowNumber, columnNumber),
      m_isError(isError) {}

DataWarningOrError::~DataWarningOrError() = default;

}  // namespace Orvex::ODBC
