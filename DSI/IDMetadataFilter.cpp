#include "DSI/IDMetadataFilter.h"

#include "DSI/MetadataRestrictionGenerator.h"
#include "Support/StringUtilities.h"

namespace Orvex::DSI {

IDMetadataFilter::IDMetadataFilter(const Support::orvex_wstring& in_value,
                                   const Support::orvex_wstring& in_identifierQuote, int32_t in_columnTag,
                                   bool in_isWide)
    : DSIStringMetadataFilter(in_columnTag, in_isWide), m_isNull(in_value.IsNull()) {
    if (m_isNull) {
        return;
    }
    std::string text = in_value.GetAsEncodedString(Support::ENC_UTF8);
    UpperCaseAscii(text);
    const std::string quote = in_identifierQuote.GetAsEncodedString(Support::ENC_UTF8);
    if (!FindQuoted(text, quote, m_identifier)) {
        Support::TrimRightInPlace(text);
        m_identifier = std::move(text);
    }
}

IDMetadataFilter::~IDMetadataFilter() = default;

bool IDMetadataFilter::Matches() {
    if (m_isNull) {
        return true;
    }
    if (IsCellNull()) {
        return false;
    }
    std::string& cell = ReadCellAsUtf8();
    UpperCaseAscii(cell);
    return cell == m_identifier;
}

void IDMetadataFilter::LogFilter(Support::ILogger* in_logger) {
    if (IsTracing(in_logger)) {
        LogFilterLine(in_logger, "IDMetadataFilter",
                      "Filter string (in UTF-8) is " + (m_isNull ? std::string("NULL") : m_identifier));
    }
}

void IDMetadataFilter::AcceptVisitor(MetadataRestrictionGenerator& in_generator) {
    in_generator.Visit(this);
}

void IDMetadataFilter::GetFilterValue(Support::orvex_wstring& out_value) const {
    if (!m_isNull) {
        out_value = Support::orvex_wstring(m_identifier.data(), static_cast<int32_t>(m_identifier.size()),
                                           Support::ENC_UTF8);
    }
}

}  // namespace Orvex::DSI
