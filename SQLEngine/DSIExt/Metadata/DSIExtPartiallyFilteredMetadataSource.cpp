#include "SQLEngine/DSIExt/Metadata/DSIExtPartiallyFilteredMetadataSource.h"

#include <utility>

#include "DSI/DSIMetadataFilter.h"
#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"

namespace Orvex::SQLEngine {

DSIExtPartiallyFilteredMetadataSource::DSIExtPartiallyFilteredMetadataSource(
    const DSI::DSIMetadataRestrictions& restrictions, Support::AutoPtr<MetadataHelper> helper,
    int32_t nameTag)
    : DSI::DSIMetadataSource(restrictions), m_helper(std::move(helper)), m_nameTag(nameTag) {
    if (!m_helper) {
        ThrowSEInvalidArgument("Metadata\\DSIExtPartiallyFilteredMetadataSource", 143);
    }
    const int32_t tags[SLOT_COUNT] = {DSI::DSI_CATALOG_NAME, DSI::DSI_SCHEMA_NAME, nameTag};
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        m_restrictions[slot] = DSIExtMetadataCells::GetRestriction(restrictions, tags[slot]);
    }
}

DSIExtPartiallyFilteredMetadataSource::~DSIExtPartiallyFilteredMetadataSource() = default;

void DSIExtPartiallyFilteredMetadataSource::TakeFilters(std::vector<DSI::DSIMetadataFilter*>& io_filters) {
    std::vector<DSI::DSIMetadataFilter*> kept;
    for (DSI::DSIMetadataFilter* filter : io_filters) {
        const int32_t tag = filter->GetColumnTag();
        int slot = -1;
        if (tag == DSI::DSI_CATALOG_NAME) {
            slot = CATALOG_SLOT;
        } else if (tag == DSI::DSI_SCHEMA_NAME) {
            slot = SCHEMA_SLOT;
        } else if (tag == m_nameTag) {
            slot = NAME_SLOT;
        }
        if (slot < 0) {
            kept.push_back(filter);
        } else {
            m_filters[slot].reset(filter);
        }
    }
    io_filters = std::move(kept);
}

const Support::orvex_wstring& DSIExtPartiallyFilteredMetadataSource::CurrentValue(int slot) const {
    switch (slot) {
    case CATALOG_SLOT:
        return m_catalog;
    case SCHEMA_SLOT:
        return m_schema;
    default:
        return m_name;
    }
}

bool DSIExtPartiallyFilteredMetadataSource::IsIdentifierTag(int32_t tag) const {
    return tag == DSI::DSI_CATALOG_NAME || tag == DSI::DSI_SCHEMA_NAME || tag == m_nameTag;
}

bool DSIExtPartiallyFilteredMetadataSource::WriteIdentifier(int32_t tag, Support::SqlData* io_data,
                                                            int64_t offset, int64_t maxSize) const {
    const int slot = tag == DSI::DSI_CATALOG_NAME  ? CATALOG_SLOT
                     : tag == DSI::DSI_SCHEMA_NAME ? SCHEMA_SLOT
                                                   : NAME_SLOT;
    return DSIExtMetadataCells::WriteText(CurrentValue(slot), io_data, offset, maxSize);
}

bool DSIExtPartiallyFilteredMetadataSource::Passes() const {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const Support::orvex_wstring& restriction = m_restrictions[slot];
        const Support::orvex_wstring& value = CurrentValue(slot);
        if (!restriction.IsNull() && (value.IsNull() || !value.IsEqual(restriction, false))) {
            return false;
        }
    }
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (m_filters[slot] && !m_filters[slot]->Matches(CurrentValue(slot))) {
            return false;
        }
    }
    return true;
}

bool DSIExtPartiallyFilteredMetadataSource::GetNextIdentifier() {
    for (;;) {
        bool found = false;
        if (m_nameTag == DSI::DSI_PROCEDURE_NAME) {
            found = m_helper->GetNextProcedure(m_catalog, m_schema, m_name);
        } else if (m_nameTag == DSI::DSI_TABLE_NAME) {
            found = m_helper->GetNextTable(m_catalog, m_schema, m_name);
        }
        if (!found) {
            return false;
        }
        if (Passes()) {
            return true;
        }
    }
}

}  // namespace Orvex::SQLEngine
