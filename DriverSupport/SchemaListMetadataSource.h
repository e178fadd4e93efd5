// SchemaListMetadataSource: the schema-only list of SQLTables over a fixed list of names.
#pragma once

#include "DriverSupport/CatalogListMetadataSource.h"

namespace Orvex::DriverSupport {

// Walks like the catalog list; the names answer under the schema column.
class SchemaListMetadataSource : public CatalogListMetadataSource {
public:
    SchemaListMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                             const std::vector<Support::orvex_wstring>& names);
    ~SchemaListMetadataSource() override;
};

}  // namespace Orvex::DriverSupport
