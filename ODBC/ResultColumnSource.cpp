#include "ODBC/ResultColumnSource.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

namespace Orvex::ODBC {

ResultColumnSource::ResultColumnSource(DSI::IResult& result, uint16_t columnNumber)
    : SqlValueSource(static_cast<int16_t>(columnNumber)),
      m_result(result),
      m_columnIndex(static_cast<uint16_t>(columnNumber - 1)),
      m_data(Support::SqlDataFactory::GetInstance().CreateNewSqlData(
          result.GetSelectColumns()->GetColumn(m_columnIndex)->GetMetadata())) {}

ResultColumnSource::~ResultColumnSource() = default;

void ResultColumnSource::SetSqlData(Support::SqlData&) {
    throw ODBCInternalException("InvalidSrcData");
}

}  // namespace Orvex::ODBC
