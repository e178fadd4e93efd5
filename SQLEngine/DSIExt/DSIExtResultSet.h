// DSIExtResultSet: a table the data engine opened for the SQL engine: a result with the names by
// which the table is known, shared through an intrusive count.
#pragma once

#include <cstdint>

#include "DSI/IResult.h"
#include "SQLEngine/SERefCountedT.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// The data engine and every algebra-tree node over the table share one object.
class DSIExtResultSet : public DSI::IResult, public SERefCountedT<DSIExtResultSet> {
public:
    virtual void GetCatalogName(Support::orvex_wstring& out_name) = 0;
    virtual void GetSchemaName(Support::orvex_wstring& out_name) = 0;
    virtual void GetTableName(Support::orvex_wstring& out_name) = 0;
};

}  // namespace Orvex::SQLEngine
