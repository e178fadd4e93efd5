// MetadataHelper: the data source's lister of its tables and procedures, by catalog, schema and name,
// which the catalog sources walk.
#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// Each call yields the next object (a part the source does not know comes back NULL), or false when
// the list is exhausted; the helper keeps its own position and never goes back.
class MetadataHelper {
public:
    virtual ~MetadataHelper() = default;

    virtual bool GetNextProcedure(Support::orvex_wstring& out_catalog, Support::orvex_wstring& out_schema,
                                  Support::orvex_wstring& out_procedure) = 0;
    virtual bool GetNextTable(Support::orvex_wstring& out_catalog, Support::orvex_wstring& out_schema,
                              Support::orvex_wstring& out_table) = 0;
};

}  // namespace Orvex::SQLEngine
