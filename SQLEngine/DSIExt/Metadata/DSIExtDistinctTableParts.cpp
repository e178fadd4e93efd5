#include "SQLEngine/DSIExt/Metadata/DSIExtDistinctTableParts.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"

namespace Orvex::SQLEngine {

bool DSIExtDistinctTableParts::NullFirstLess::operator()(const Support::orvex_wstring& left,
                                                         const Support::orvex_wstring& right) const {
    if (left.IsNull() || right.IsNull()) {
        return left.IsNull() && !right.IsNull();
    }
    return left.Compare(right) < 0;
}

DSIExtDistinctTableParts::DSIExtDistinctTableParts(Support::AutoPtr<MetadataHelper> helper, Part part,
                                                   const char* sourceUnit)
    : m_helper(std::move(helper)), m_part(part) {
    if (!m_helper) {
        ThrowSEInvalidArgument(sourceUnit, 31);
    }
}

const Support::orvex_wstring& DSIExtDistinctTableParts::GetCurrentValue() const {
    return m_part == CATALOG_PART ? m_catalog : m_schema;
}

bool DSIExtDistinctTableParts::MoveToNextNewValue(
    const std::function<bool(const Support::orvex_wstring& catalog)>& accepts) {
    while (m_helper->GetNextTable(m_catalog, m_schema, m_table)) {
        if (accepts && !accepts(m_catalog)) {
            continue;
        }
        if (m_reported.insert(GetCurrentValue()).second) {
            return true;
        }
    }
    return false;
}

bool DSIExtDistinctTableParts::GetValue(int32_t tag, int32_t answeredTag, Support::SqlData* io_data,
                                        int64_t offset, int64_t maxSize) {
    if (tag != answeredTag) {
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
    return DSIExtMetadataCells::WriteText(GetCurrentValue(), io_data, offset, maxSize);
}

}  // namespace Orvex::SQLEngine
