// QueryManager: the query manager of a prepared or directly executed statement; it owns the executor.
#pragma once

#include "ODBC/QueryExecution.h"
#include "ODBC/QueryManagerBase.h"

namespace Orvex::DSI {
class IQueryExecutor;
}  // namespace Orvex::DSI

namespace Orvex::ODBC {

class QueryManager : public QueryManagerBase {
public:
    QueryManager(Support::AutoPtr<DSI::IQueryExecutor> executor, Statement& statement);
    ~QueryManager() override;

    QueryExecution& GetExecution() override { return m_execution; }
    DSI::IResult* GetCurrentResult() override;
    bool MoveToNextResult() override;
    uint16_t GetNumParams() override;
    void Cancel() override;
    DSI::IQueryExecutor& GetExecutor() { return *m_executor; }

private:
    // Declared first so that it is destroyed after the execution part that borrows it.
    Support::AutoPtr<DSI::IQueryExecutor> m_executor;
    QueryExecution m_execution;
};

}  // namespace Orvex::ODBC
