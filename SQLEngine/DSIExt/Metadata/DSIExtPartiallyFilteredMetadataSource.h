// DSIExtPartiallyFilteredMetadataSource: the base of the catalog sources that walk the data source's
// tables or procedures, skipping those whose catalog, schema or name the catalog call rules out.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/MetadataHelper.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// Only the conditions on the three identifiers are applied here; the metadata result around the
// source applies the others row by row.
class DSIExtPartiallyFilteredMetadataSource : public DSI::DSIMetadataSource {
public:
    // nameTag: 2 (TABLE_NAME) to walk tables, 5 (PROCEDURE_NAME) to walk procedures. An empty helper
    // throws SEInvalidArgumentException.
    DSIExtPartiallyFilteredMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                          Support::AutoPtr<MetadataHelper> helper, int32_t nameTag);
    ~DSIExtPartiallyFilteredMetadataSource() override;

    // Takes the filters on the catalog, the schema and the name; the rest stay in the list, in order.
    void TakeFilters(std::vector<DSI::DSIMetadataFilter*>& io_filters) override;

protected:
    // Advances to the next object that passes the restrictions (compared without regard to case) and
    // the taken filters; false at the end of the list.
    bool GetNextIdentifier();

    // The catalog, the schema and the name tag: the cells of the current identifier.
    bool IsIdentifierTag(int32_t tag) const;
    // Writes one of those cells; true when more of the text remains past maxSize bytes.
    bool WriteIdentifier(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) const;

    const Support::orvex_wstring& GetCurrentCatalog() const { return m_catalog; }
    const Support::orvex_wstring& GetCurrentSchema() const { return m_schema; }
    const Support::orvex_wstring& GetCurrentName() const { return m_name; }
    MetadataHelper& GetMetadataHelper() { return *m_helper; }
    int32_t GetNameTag() const { return m_nameTag; }

private:
    enum Slot { CATALOG_SLOT = 0, SCHEMA_SLOT = 1, NAME_SLOT = 2, SLOT_COUNT = 3 };

    bool Passes() const;
    const Support::orvex_wstring& CurrentValue(int slot) const;

    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_name;
    Support::orvex_wstring m_restrictions[SLOT_COUNT];
    Support::AutoPtr<MetadataHelper> m_helper;
    Support::AutoPtr<DSI::DSIMetadataFilter> m_filters[SLOT_COUNT];
    int32_t m_nameTag;
};

}  // namespace Orvex::SQLEngine
