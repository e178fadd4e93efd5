// CatalogListMetadataSource: the catalog-only list of SQLTables over a fixed list of names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DSI/DSIMetadataSource.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DriverSupport {

// One row per name, in the given order; forward only. The names are copied.
class CatalogListMetadataSource : public DSI::DSIMetadataSource {
public:
    CatalogListMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                              const std::vector<Support::orvex_wstring>& names);
    ~CatalogListMetadataSource() override;

    // The next move starts again at the first name.
    void CloseCursor() override;
    // The current name under the list's own column; every other column, and any column off a row,
    // is NULL.
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    // Throws DSIException "ResultSetTraverseDirNotSupported" for any direction but next.
    bool Move(uint32_t direction, int64_t offset) override;

protected:
    // A list that answers under another metadata column.
    CatalogListMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                              const std::vector<Support::orvex_wstring>& names, int32_t nameTag);

private:
    std::vector<Support::orvex_wstring> m_names;
    size_t m_current = 0;
    int32_t m_nameTag;
    bool m_started = false;
};

}  // namespace Orvex::DriverSupport
