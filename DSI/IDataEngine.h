// IDataEngine: a statement's engine: it prepares SQL text and answers the catalog functions.
#pragma once

#include <vector>

#include "DSI/MetadataTableID.h"
#include "Support/AutoPtr.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class IQueryExecutor;
class IResult;

class IDataEngine {
public:
    virtual ~IDataEngine() = default;

    // arguments are the catalog function's arguments in their order; escape is the connection's
    // search-pattern escape, identifierQuote its identifier quote; metadataId is the statement's
    // SQL_ATTR_METADATA_ID.
    virtual Support::AutoPtr<IResult> CreateCatalogResult(MetadataTableID id,
                                                          const std::vector<Support::Variant>& arguments,
                                                          const Support::orvex_wstring& escape,
                                                          const Support::orvex_wstring& identifierQuote,
                                                          bool metadataId) = 0;
    virtual Support::AutoPtr<IQueryExecutor> Prepare(const Support::orvex_wstring& sql) = 0;
    // Called on the way through SQLExecDirect, just before Prepare; not for SQLPrepare.
    virtual void NotifyDirectExecute() = 0;
    // From another thread while CreateCatalogResult runs: asks it to stop, and it then fails with
    // "OperationCanceled" (HY008). The next catalog call starts afresh. Never throws.
    virtual void CancelCatalogResult() {}
};

}  // namespace Orvex::DSI
