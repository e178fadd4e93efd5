// MetadataRestrictionGenerator: turns a catalog call's filters and a few of its arguments into the
// restriction map a data source receives.
#pragma once

#include <vector>

#include "DSI/DSIMetadataRestrictions.h"
#include "DSI/MetadataTableID.h"
#include "Support/Variant.h"

namespace Orvex::DSI {

class DSIMetadataFilter;
class IDMetadataFilter;
class OAMetadataFilter;
class PVMetadataFilter;
class SmallIntMetadataFilter;
class VLMetadataFilter;

class MetadataRestrictionGenerator {
public:
    // The map is borrowed. When in_rowsFilteredByResult is set the result tests every row itself, so
    // restrictions that only a pattern or a list could express are left out.
    MetadataRestrictionGenerator(DSIMetadataRestrictions* io_restrictions, bool in_rowsFilteredByResult)
        : m_restrictions(io_restrictions), m_rowsFilteredByResult(in_rowsFilteredByResult) {}

    // Each filter sets at most one entry under its tag; then SQLStatistics, SQLSpecialColumns and the
    // schema list add their arguments that no filter carries, replacing what a filter set. Argument
    // failures (a number that is not a 16-bit one) propagate.
    void GenerateRestrictions(MetadataTableID in_id, const std::vector<Support::Variant>& in_arguments,
                              const std::vector<DSIMetadataFilter*>& in_filters);

    // Each throws DSIException "InvalidFilterInMetadataRestrictionGenerator" for a null filter.
    void Visit(IDMetadataFilter* in_filter);
    void Visit(OAMetadataFilter* in_filter);
    void Visit(PVMetadataFilter* in_filter);
    void Visit(SmallIntMetadataFilter* in_filter);
    void Visit(VLMetadataFilter* in_filter);

private:
    void SetNumberArgument(int32_t in_tag, const std::vector<Support::Variant>& in_arguments,
                           std::size_t in_index);

    DSIMetadataRestrictions* m_restrictions;
    bool m_rowsFilteredByResult;
};

}  // namespace Orvex::DSI
