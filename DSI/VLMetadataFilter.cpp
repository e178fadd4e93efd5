#include "DSI/VLMetadataFilter.h"

#include "DSI/MetadataRestrictionGenerator.h"
#include "Support/StringUtilities.h"

namespace Orvex::DSI {

namespace {

void TrimBoth(std::string& io_text) {
    Support::TrimRightInPlace(io_text);
    Support::TrimLeftInPlace(io_text);
}

}  // namespace

VLMetadataFilter::VLMetadataFilter(const Support::orvex_wstring& in_list,
                                   const Support::orvex_wstring& in_identifierQuote, int32_t in_columnTag,
                                   bool in_isWide)
    : DSIStringMetadataFilter(in_columnTag, in_isWide), m_list(in_list) {
    if (in_list.IsNull() || in_list == Support::orvex_wstring(u"%")) {
        return;
    }
    std::string list = in_list.GetAsEncodedString(Support::ENC_UTF8);
    TrimBoth(list);
    const std::string quote = in_identifierQuote.GetAsEncodedString(Support::ENC_UTF8);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        std::string element =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        UpperCaseAscii(element);
        std::string inner;
        if (FindQuoted(element, quote, inner) || FindQuoted(element, "'", inner)) {
            element = std::move(inner);
        }
        TrimBoth(element);
        m_elements.push_back(std::move(element));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
}

VLMetadataFilter::~VLMetadataFilter() = default;

bool VLMetadataFilter::Matches() {
    if (m_elements.empty()) {
        return true;
    }
    if (IsCellNull()) {
        return false;
    }
    std::string& cell = ReadCellAsUtf8();
    UpperCaseAscii(cell);
    for (const std::string& element : m_elements) {
        if (cell == element) {
            return true;
        }
    }
    return false;
}

void VLMetadataFilter::LogFilter(Support::ILogger* in_logger) {
    if (!IsTracing(in_logger)) {
        return;
    }
    std::string line = "Filter strings are (in UTF-8): ";
    for (const std::string& element : m_elements) {
        line += element;
        line += ", ";
    }
    LogFilterLine(in_logger, "VLMetadataFilter", line);
}

void VLMetadataFilter::AcceptVisitor(MetadataRestrictionGenerator& in_generator) {
    in_generator.Visit(this);
}

}  // namespace Orvex::DSI
