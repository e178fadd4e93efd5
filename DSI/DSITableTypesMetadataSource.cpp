#include "DSI/DSITableTypesMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIDataUtilities.h"
#include "DSI/DSIException.h"
#include "DSI/IResult.h"
#include "DSI/MetadataColumnTag.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

DSITableTypesMetadataSource::DSITableTypesMetadataSource(const DSIMetadataRestrictions& in_restrictions)
    : DSITableTypesMetadataSource(in_restrictions, {u"TABLE", u"SYSTEM TABLE", u"VIEW"}) {}

DSITableTypesMetadataSource::DSITableTypesMetadataSource(
    const DSIMetadataRestrictions& in_restrictions, const std::vector<Support::orvex_wstring>& in_typeNames)
    : DSIMetadataSource(in_restrictions), m_typeNames(in_typeNames) {}

DSITableTypesMetadataSource::~DSITableTypesMetadataSource() = default;

bool DSITableTypesMetadataSource::GetMetadata(int32_t in_tag, Support::SqlData* io_data, int64_t in_offset,
                                              int64_t in_maxSize) {
    if (in_tag != DSI_TABLE_TYPE) {
        throw BadColumnException("InvalidColumnNum",
                                 {Support::NumberConverter::ConvertInt32ToWString(in_tag)});
    }
    if (!IsOnRow()) {
        io_data->SetNull(true);
        return false;
    }
    return CopyWideStringToSqlData(&m_typeNames[m_current], io_data, in_offset, in_maxSize);
}

bool DSITableTypesMetadataSource::Move(uint32_t in_direction, int64_t /*in_offset*/) {
    if (in_direction != FETCH_NEXT) {
        throw DSIException("ResultSetTraverseDirNotSupported",
                           {Support::NumberConverter::ConvertUInt32ToWString(in_direction)});
    }
    if (!m_started) {
        m_started = true;
        m_current = 0;
    } else if (m_current < m_typeNames.size()) {
        // Stays one past the end once the rows are used up, however often it is asked again.
        ++m_current;
    }
    return m_current < m_typeNames.size();
}

}  // namespace Orvex::DSI
