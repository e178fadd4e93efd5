// DSIExtDistinctTableParts: walks the data source's tables and reports each value of one part of their
// names (the catalog or the schema) once.
#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "SQLEngine/DSIExt/Metadata/MetadataHelper.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtDistinctTableParts {
public:
    enum Part { CATALOG_PART, SCHEMA_PART };

    // An empty helper throws SEInvalidArgumentException with the owning source's unit.
    DSIExtDistinctTableParts(Support::AutoPtr<MetadataHelper> helper, Part part, const char* sourceUnit);

    // The next table whose part was not reported yet and that the filter (may be empty) accepts;
    // false at the end.
    bool MoveToNextNewValue(const std::function<bool(const Support::orvex_wstring& catalog)>& accepts);
    const Support::orvex_wstring& GetCurrentValue() const;

    // Answers GetMetadata for the one tag the source has (BadColumnException for any other).
    bool GetValue(int32_t tag, int32_t answeredTag, Support::SqlData* io_data, int64_t offset,
                  int64_t maxSize);

private:
    // NULL sorts before every value and is a value of its own.
    struct NullFirstLess {
        bool operator()(const Support::orvex_wstring& left, const Support::orvex_wstring& right) const;
    };

    Support::AutoPtr<MetadataHelper> m_helper;
    Part m_part;
    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_table;
    std::set<Support::orvex_wstring, NullFirstLess> m_reported;
};

}  // namespace Orvex::SQLEngine
