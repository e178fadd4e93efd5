#include "ODBC/ResultColumnSource.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/TypedDataWrapper/SqlData.h"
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

Support::SqlData& ResultColumnSource::Retrieve(int64_t offset, int64_t maxSize) {
    m_data->SetNull(false);
    SetDataAvailable(m_result.RetrieveData(m_columnIndex, m_data.get(), offset, maxSize));
    return *m_data;
}

}  // namespace Orvex::ODBC
