// DSITableTypesMetadataSource: the table-type list of SQLTables, one row per type name.
#pragma once

#include <cstddef>
#include <vector>

#include "DSI/DSIMetadataSource.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// Forward only: Move takes direction 2 (next) alone. The restrictions are kept but not consulted.
class DSITableTypesMetadataSource : public DSIMetadataSource {
public:
    // "TABLE", "SYSTEM TABLE" and "VIEW".
    explicit DSITableTypesMetadataSource(const DSIMetadataRestrictions& in_restrictions);
    DSITableTypesMetadataSource(const DSIMetadataRestrictions& in_restrictions,
                                const std::vector<Support::orvex_wstring>& in_typeNames);
    ~DSITableTypesMetadataSource() override;

    void CloseCursor() override { m_started = false; }
    // Tag 3 (TABLE_TYPE) only, NULL before the first move; any other tag throws BadColumnException
    // "InvalidColumnNum" with the tag.
    bool GetMetadata(int32_t in_tag, Support::SqlData* io_data, int64_t in_offset,
                     int64_t in_maxSize) override;
    // Throws DSIException "ResultSetTraverseDirNotSupported" with the direction for any but next.
    bool Move(uint32_t in_direction, int64_t in_offset) override;

private:
    bool IsOnRow() const { return m_started && m_current < m_typeNames.size(); }

    bool m_started = false;
    std::vector<Support::orvex_wstring> m_typeNames;
    std::size_t m_current = 0;
};

}  // namespace Orvex::DSI
