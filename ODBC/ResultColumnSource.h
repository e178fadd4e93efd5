// ResultColumnSource: the value of one column of the current row of a result.
#pragma once

#include "ODBC/SqlValueSource.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IResult;
}  // namespace Orvex::DSI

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
    // Reads from the result into the cell; maxSize -1 for the whole rest.
    Support::SqlData& Retrieve(int64_t offset, int64_t maxSize);

private:
    DSI::IResult& m_result;
    uint16_t m_columnIndex;
    Support::AutoPtr<Support::SqlData> m_data;
};

}  // namespace Orvex::ODBC
