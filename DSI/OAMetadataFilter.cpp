#include "DSI/OAMetadataFilter.h"

#include <cstring>

#include "DSI/MetadataRestrictionGenerator.h"

namespace Orvex::DSI {

OAMetadataFilter::OAMetadataFilter(const Support::orvex_wstring& in_value, int32_t in_columnTag,
                                   bool in_isWide)
    : DSIStringMetadataFilter(in_columnTag, in_isWide), m_value(in_value) {
    if (!m_value.IsNull()) {
        m_encoded = m_value.GetAsEncodedString(GetEncoding());
    }
}

OAMetadataFilter::~OAMetadataFilter() = default;

bool OAMetadataFilter::Matches() {
    if (m_value.IsNull()) {
        return true;
    }
    // An empty argument matches only an empty cell, never a NULL one.
    if (IsCellNull()) {
        return false;
    }
    Support::SqlData* cell = GetSqlData();
    if (cell->GetLength() != m_encoded.size()) {
        return false;
    }
    return m_encoded.empty() || std::memcmp(cell->GetBuffer(), m_encoded.data(), m_encoded.size()) == 0;
}

void OAMetadataFilter::LogFilter(Support::ILogger* in_logger) {
    if (IsTracing(in_logger)) {
        LogFilterLine(
            in_logger, "OAMetadataFilter",
            "Filter string (in platform encoding) is " +
                (m_value.IsNull() ? std::string("NULL")
                                  : m_value.GetAsEncodedString(Support::orvex_wstring::GetAnsiEncoding())));
    }
}

void OAMetadataFilter::AcceptVisitor(MetadataRestrictionGenerator& in_generator) {
    in_generator.Visit(this);
}

void OAMetadataFilter::GetFilterValue(Support::orvex_wstring& out_value) const {
    if (!m_value.IsNull()) {
        out_value = m_value;
    }
}

}  // namespace Orvex::DSI
