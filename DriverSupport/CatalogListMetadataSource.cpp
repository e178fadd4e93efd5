#include "DriverSupport/CatalogListMetadataSource.h"

#include "DSI/DSIDataUtilities.h"
#include "DSI/DSIException.h"
#include "DSI/IResult.h"
#include "DSI/MetadataColumnTag.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DriverSupport {

CatalogListMetadataSource::CatalogListMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                                     const std::vector<Support::orvex_wstring>& names)
    : CatalogListMetadataSource(restrictions, names, DSI::DSI_CATALOG_NAME) {}

CatalogListMetadataSource::CatalogListMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                                     const std::vector<Support::orvex_wstring>& names,
                                                     int32_t nameTag)
    : DSIMetadataSource(restrictions), m_names(names), m_nameTag(nameTag) {}

CatalogListMetadataSource::~CatalogListMetadataSource() = default;

void CatalogListMetadataSource::CloseCursor() {
    m_started = false;
    m_current = 0;
}

bool CatalogListMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                            int64_t maxSize) {
    if (tag != m_nameTag || !m_started || m_current >= m_names.size()) {
        io_data->SetNull(true);
        return false;
    }
    return DSI::CopyWideStringToSqlData(&m_names[m_current], io_data, offset, maxSize);
}

bool CatalogListMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    if (direction != DSI::FETCH_NEXT) {
        throw DSI::DSIException("ResultSetTraverseDirNotSupported",
                                {Support::NumberConverter::ConvertUInt32ToWString(direction)});
    }
    if (!m_started) {
        m_started = true;
        m_current = 0;
    } else if (m_current < m_names.size()) {
        ++m_current;
    }
    return m_current < m_names.size();
}

}  // namespace Orvex::DriverSupport
