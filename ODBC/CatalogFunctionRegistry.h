// CatalogFunctionRegistry: the name and the metadata table of every catalog function.
#pragma once

#include <map>

#include "DSI/MetadataTableID.h"
#include "ODBC/CatalogFunctionId.h"

namespace Orvex::ODBC {

class CatalogFunctionRegistry {
public:
    static const CatalogFunctionRegistry& GetInstance();

    // The id must be one of CatalogFunctionId.
    const char* GetCatalogFunctionName(CatalogFunctionId id) const;
    // Throws ODBCInternalException "MetadataTableIDNotFoundForCatalogFunctionId" for an unknown id.
    DSI::MetadataTableID GetMetadataTableID(CatalogFunctionId id) const;

private:
    CatalogFunctionRegistry();

    std::map<CatalogFunctionId, DSI::MetadataTableID> m_tables;
};

}  // namespace Orvex::ODBC
