#include "ODBC/CatalogQueryManager.h"

#include <utility>

#include "DSI/IResult.h"
#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {

CatalogQueryManager::CatalogQueryManager(Support::AutoPtr<DSI::IResult> result, Statement& statement)
    : QueryManagerBase(statement), m_result(std::move(result)) {}

CatalogQueryManager::~CatalogQueryManager() {
    // The cursor borrows the result.
    DiscardCursor();
}

QueryExecution& CatalogQueryManager::GetExecution() {
    throw ODBCInternalException("NoQueryExecutor");
}

}  // namespace Orvex::ODBC
