// BuildRestrictionFilters: turns a catalog call's arguments into the filters its metadata result
// applies, following the ODBC rules on ordinary, pattern, identifier and value-list arguments.
#pragma once

#include <vector>

#include "DSI/MetadataTableID.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class DSIMetadataFilter;

// in_arguments are the ODBC function's parameters in order. With in_metadataId (SQL_ATTR_METADATA_ID
// on) names become identifiers; otherwise each is an ordinary argument or a pattern as ODBC says, and
// SQLTables' catalog name is a pattern only with ODBC 3 behaviour. The filters are appended to
// io_filters and belong to its owner, also those appended before a failure. Throws DSIException
// "InvalidMetadataTableID" for an ID above 14, appending nothing.
void BuildRestrictionFilters(const std::vector<Support::Variant>& in_arguments, MetadataTableID in_id,
                             const Support::orvex_wstring& in_escape,
                             const Support::orvex_wstring& in_identifierQuote, bool in_metadataId,
                             bool in_odbc3Behavior, std::vector<DSIMetadataFilter*>& io_filters);

}  // namespace Orvex::DSI
