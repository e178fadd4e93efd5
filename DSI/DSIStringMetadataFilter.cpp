#include "DSI/DSIStringMetadataFilter.h"

#include "Support/AsciiCase.h"
#include "Support/IStringConverter.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

namespace {

constexpr int16_t SQL_VARCHAR_CODE = 12;
constexpr int16_t SQL_WVARCHAR_CODE = -9;

}  // namespace

DSIStringMetadataFilter::DSIStringMetadataFilter(int32_t in_columnTag, bool in_isWide)
    : DSIMetadataFilter(in_columnTag),
      m_metadata(Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
          in_isWide ? SQL_WVARCHAR_CODE : SQL_VARCHAR_CODE, false, 0)),
      m_data(Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_metadata.get())),
      m_encoding(m_metadata->GetEncoding()) {}

DSIStringMetadataFilter::~DSIStringMetadataFilter() = default;

std::string& DSIStringMetadataFilter::ReadCellAsUtf8() {
    const int32_t length = static_cast<int32_t>(m_data->GetLength());
    if (length == 0) {
        m_cellText.clear();
        return m_cellText;
    }
    if (m_encoding == Support::ENC_UTF8) {
        // Every row passes through here: cells already in UTF-8 are taken as they are, into a buffer
        // that keeps its room from row to row.
        m_cellText.assign(static_cast<const char*>(m_data->GetBuffer()), static_cast<std::size_t>(length));
        return m_cellText;
    }
    Support::orvex_wstring text;
    Support::IStringConverter* converter = Support::GetPlatformStringConverter();
    if (converter != nullptr) {
        converter->ConvertToWString(m_data->GetBuffer(), length, m_encoding, text);
    } else {
        text = Support::orvex_wstring(m_data->GetBuffer(), length, m_encoding);
    }
    m_cellText = text.GetAsEncodedString(Support::ENC_UTF8);
    return m_cellText;
}

void DSIStringMetadataFilter::UpperCaseAscii(std::string& io_text) {
    Support::ToUpperAsciiInPlace(io_text);
}

bool DSIStringMetadataFilter::FindQuoted(const std::string& in_text, const std::string& in_quote,
                                         std::string& out_inner) {
    if (in_quote.empty()) {
        return false;
    }
    const std::size_t first = in_text.find(in_quote);
    if (first == std::string::npos) {
        return false;
    }
    // Past the whole first quote, so a quote of several characters cannot overlap itself.
    const std::size_t innerStart = first + in_quote.size();
    const std::size_t second = in_text.find(in_quote, innerStart);
    if (second == std::string::npos) {
        return false;
    }
    out_inner = in_text.substr(innerStart, second - innerStart);
    return true;
}

}  // namespace Orvex::DSI
