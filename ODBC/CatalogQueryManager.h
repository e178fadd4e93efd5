// CatalogQueryManager: the query manager of a catalog function's result; it owns the result.
#pragma once

#include "ODBC/QueryManagerBase.h"

namespace Orvex::ODBC {

class CatalogQueryManager : public QueryManagerBase {
public:
    CatalogQueryManager(Support::AutoPtr<DSI::IResult> result, Statement& statement);
    ~CatalogQueryManager() override;

    QueryExecution& GetExecution() override;
    DSI::IResult* GetCurrentResult() override { return m_result.get(); }
    void Cancel() override {}

private:
    Support::AutoPtr<DSI::IResult> m_result;
};

}  // namespace Orvex::ODBC
