// QueryManagerBase: a statement's handle on what the data store produced, and the cursor over its
// current result.
#pragma once

#include <cstdint>

#include <sqltypes.h>

#include "ODBC/ResultCursor.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IResult;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class SqlCData;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class QueryExecution;
class Statement;

class QueryManagerBase {
public:
    explicit QueryManagerBase(Statement& statement);
    QueryManagerBase(const QueryManagerBase&) = delete;
    QueryManagerBase& operator=(const QueryManagerBase&) = delete;
    virtual ~QueryManagerBase();

    // Throws ODBCInternalException "NoQueryExecutor" for a catalog result.
    virtual QueryExecution& GetExecution() = 0;
    // Null when there is none; not owned.
    virtual DSI::IResult* GetCurrentResult() = 0;
    virtual bool MoveToNextResult();
    virtual uint16_t GetNumParams();
    // May be called from another thread while the statement executes.
    virtual void Cancel() = 0;

    // Throws "NoMoreDataToFetch" without a result and "InvalidCursorType" unless the statement's cursor
    // type is forward only.
    void CreateCursor();
    // Marks the ARD's bindings changed, so that the next cursor applies them again.
    void CloseCursor();
    SQLRETURN Fetch(SQLSMALLINT orientation, SQLLEN offset, SQLULEN rowsetSize, SQLUSMALLINT* rowStatus,
                    SQLULEN* rowsFetched);
    int64_t GetRowNumber();
    void GetData(uint16_t column, Support::SqlCData& target, SQLLEN* lengthOrIndicator);
    bool IsCursorOnRow() const;
    bool HasCursor() const { return m_cursor != nullptr; }

protected:
    // For destructors: drops the cursor without touching the statement's descriptors, which may be
    // gone already when the statement itself is being destroyed.
    void DiscardCursor() { m_cursor.reset(); }

    Statement& m_statement;

private:
    Support::AutoPtr<ResultCursor> m_cursor;
};

}  // namespace Orvex::ODBC
