// IDMetadataFilter: an identifier argument (SQL_ATTR_METADATA_ID on): the cell matches when it equals
// the identifier without regard to the case of ASCII letters.
#pragma once

#include <string>

#include "DSI/DSIStringMetadataFilter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class IDMetadataFilter : public DSIStringMetadataFilter {
public:
    // A quoted identifier loses its quotes and keeps its blanks; an unquoted one loses trailing blanks.
    // An empty quote string keeps any quote characters.
    IDMetadataFilter(const Support::orvex_wstring& in_value, const Support::orvex_wstring& in_identifierQuote,
                     int32_t in_columnTag, bool in_isWide);
    ~IDMetadataFilter() override;

    bool Matches() override;
    void LogFilter(Support::ILogger* in_logger) override;
    void AcceptVisitor(MetadataRestrictionGenerator& in_generator) override;

    // The normalized identifier; nothing is written when the argument was NULL.
    void GetFilterValue(Support::orvex_wstring& out_value) const;
    bool IsNull() const { return m_isNull; }

private:
    // Upper-cased UTF-8.
    std::string m_identifier;
    bool m_isNull;
};

}  // namespace Orvex::DSI
