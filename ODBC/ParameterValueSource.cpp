#include "ODBC/ParameterValueSource.h"

#include "ODBC/ODBCInternalException.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

ParameterValueSource::ParameterValueSource(uint16_t parameterNumber, Support::SqlData& data)
    : SqlValueSource(static_cast<int16_t>(parameterNumber)), m_data(&data) {}

ParameterValueSource::~ParameterValueSource() = default;

Support::SqlData& ParameterValueSource::GetPiece(int64_t, int64_t) {
    if (!HasDataAvailable()) {
        throw ODBCInternalException("NoMoreDataToGet");
    }
    SetDataAvailable(false);
    return *m_data;
}

void ParameterValueSource::SetSqlData(Support::SqlData& data) {
    m_data = &data;
}

}  // namespace Orvex::ODBC
