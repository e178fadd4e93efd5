// ConvertInputParameter: one input parameter value from the application's buffer into the
// parameter's SQL value, honouring SQL_NULL_DATA and SQL_DEFAULT_PARAM.
#pragma once

#include <cstdint>

#include <sqltypes.h>

namespace Orvex::Support {
class ICToSqlConverter;
class IWarningListener;
class SqlCData;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class ValueParameterSource;

// cData is the APD record's description, placed on the set's row. Errors carry set as row number and
// parameter as column number; conversion warnings go to listener.
void ConvertInputParameter(const SQLLEN* lengthPtr, const SQLLEN* indicatorPtr, Support::SqlCData& cData,
                           uint64_t set, uint16_t parameter, ValueParameterSource& source,
                           Support::IWarningListener* listener, Support::ICToSqlConverter& converter);

}  // namespace Orvex::ODBC
