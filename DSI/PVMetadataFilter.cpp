#include "DSI/PVMetadataFilter.h"

#include "DSI/MatchLikePattern.h"
#include "DSI/MetadataRestrictionGenerator.h"

namespace Orvex::DSI {

PVMetadataFilter::PVMetadataFilter(const Support::orvex_wstring& in_pattern,
                                   const Support::orvex_wstring& in_escape, int32_t in_columnTag,
                                   bool in_isWide)
    : DSIStringMetadataFilter(in_columnTag, in_isWide),
      m_escape(in_escape.GetAsEncodedString(Support::ENC_UTF8)),
      m_isNull(in_pattern.IsNull()),
      m_matchesAll(false) {
    if (!m_isNull) {
        m_pattern = in_pattern.GetAsEncodedString(Support::ENC_UTF8);
        m_matchesAll =
            !m_pattern.empty() && m_escape != "%" && m_pattern.find_first_not_of('%') == std::string::npos;
    }
}

PVMetadataFilter::~PVMetadataFilter() = default;

bool PVMetadataFilter::Matches() {
    if (m_isNull || m_matchesAll) {
        return true;
    }
    if (IsCellNull()) {
        return false;
    }
    const std::string& cell = ReadCellAsUtf8();
    return MatchLikePattern(cell.c_str(), m_pattern.c_str(), m_escape.c_str());
}

void PVMetadataFilter::LogFilter(Support::ILogger* in_logger) {
    if (IsTracing(in_logger)) {
        LogFilterLine(in_logger, "PVMetadataFilter",
                      "Filter string (in UTF-8) is " + (m_isNull ? std::string("NULL") : m_pattern));
    }
}

void PVMetadataFilter::AcceptVisitor(MetadataRestrictionGenerator& in_generator) {
    in_generator.Visit(this);
}

void PVMetadataFilter::GetFilterValue(Support::orvex_wstring& out_value) const {
    if (!m_isNull) {
        out_value = Support::orvex_wstring(m_pattern.data(), static_cast<int32_t>(m_pattern.size()),
                                           Support::ENC_UTF8);
    }
}

bool PVMetadataFilter::HasPatternCharacters() const {
    if (m_isNull) {
        return false;
    }
    return m_escape.empty() || m_pattern.find_first_of("_%") != std::string::npos ||
           m_pattern.find(m_escape) != std::string::npos;
}

}  // namespace Orvex::DSI
