#include "DriverSupport/SchemaListMetadataSource.h"

#include "DSI/MetadataColumnTag.h"

namespace Orvex::DriverSupport {

SchemaListMetadataSource::SchemaListMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                                   const std::vector<Support::orvex_wstring>& names)
    : CatalogListMetadataSource(restrictions, names, DSI::DSI_SCHEMA_NAME) {}

SchemaListMetadataSource::~SchemaListMetadataSource() = default;

}  // namespace Orvex::DriverSupport
