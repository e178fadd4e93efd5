// ResultColumnSource: the value of one column of the current row of a result.
#pragma once

#include "DSI/IResult.h"
#include "ODBC/SqlValueSource.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

class ResultColumnSource : public SqlValueSource {
public:
    // The cell is made once for the column's metadata and reused for every row.
    ResultColumnSource(DSI::IResult& result, uint16_t columnNumber);
    ~ResultColumnSource() override;

    // Throws ODBCInternalException "InvalidSrcData": a result column reads its own values.
    void SetSqlData(Support::SqlData& data) override;
    Support::SqlData& GetSqlData() override { return *m_data; }

protected:
    // Reads from the result into the cell; maxSize -1 for the whole rest. Inline because every fetched
    // value passes here.
    Support::SqlData& Retrieve(int64_t offset, int64_t maxSize) {
        m_data->SetNull(false);
        SetDataAvailable(m_result.RetrieveData(m_columnIndex, m_data.get(), offset, maxSize));
        return *m_data;
    }

private:
    DSI::IResult& m_result;
    uint16_t m_columnIndex;
    Support::AutoPtr<Support::SqlData> m_data;
};

}  // namespace Orvex::ODBC
