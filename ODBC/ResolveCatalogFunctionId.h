// ResolveCatalogFunctionId: which of the three enumeration forms of SQLTables a call is, if any.
#pragma once

#include <vector>

#include "ODBC/CatalogFunctionId.h"
#include "Support/Variant.h"

namespace Orvex::ODBC {

// The requested id, except for SQLTables with names read as patterns: catalog "%" and empty schema and
// table lists the catalogs, schema "%" with empty catalog and table the schemas, table type "%" with
// the three names empty the table types. NULL is neither empty nor "%".
CatalogFunctionId ResolveCatalogFunctionId(CatalogFunctionId requested,
                                           const std::vector<Support::Variant>& arguments, bool metadataId);

}  // namespace Orvex::ODBC
