// ResultCursor: the ODBC layer's view of one open result set: fetching rowsets into bound buffers,
// the current row number and SQLGetData.
#pragma once

#include <cstdint>

#include <sqltypes.h>

namespace Orvex::Support {
class SqlCData;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class AppDescriptor;

class ResultCursor {
public:
    ResultCursor() = default;
    ResultCursor(const ResultCursor&) = delete;
    ResultCursor& operator=(const ResultCursor&) = delete;
    virtual ~ResultCursor();

    // Moves to the next rowset and writes its rows into the ARD's bindings. rowStatus (rowsetSize
    // entries) and rowsFetched may be null. Conversion failures of single rows become row statuses
    // and diagnostics: SQL_ERROR only when every row fetched failed.
    virtual SQLRETURN FetchScroll(SQLSMALLINT orientation, SQLLEN offset, SQLULEN rowsetSize,
                                  AppDescriptor& ard, SQLUSMALLINT* rowStatus, SQLULEN* rowsFetched) = 0;
    // 1-based number of the first row of the current rowset; throws 24000 off a rowset.
    virtual int64_t GetRowNumber() = 0;
    // SQLGetData on the current row: lengthOrIndicator serves as both. Warnings go to the diagnostics,
    // errors are thrown, and nothing (more) to return throws NoDataException.
    virtual void GetData(uint16_t column, Support::SqlCData& target, SQLLEN* lengthOrIndicator) = 0;
    virtual bool IsOnRowset() const = 0;
};

}  // namespace Orvex::ODBC
