// PVMetadataFilter: a pattern value argument: the cell matches the SQL LIKE pattern ("%", "_" and the
// connection's search-pattern escape), case-sensitively, trailing spaces of the cell ignored.
#pragma once

#include <string>

#include "DSI/DSIStringMetadataFilter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class PVMetadataFilter : public DSIStringMetadataFilter {
public:
    // A NULL escape string means no escape character.
    PVMetadataFilter(const Support::orvex_wstring& in_pattern, const Support::orvex_wstring& in_escape,
                     int32_t in_columnTag, bool in_isWide);
    ~PVMetadataFilter() override;

    bool Matches() override;
    void LogFilter(Support::ILogger* in_logger) override;
    void AcceptVisitor(MetadataRestrictionGenerator& in_generator) override;

    // The pattern; nothing is written when it was NULL.
    void GetFilterValue(Support::orvex_wstring& out_value) const;
    bool IsNull() const { return m_isNull; }
    // Whether the pattern could match anything but itself: it holds "_", "%" or the escape string.
    // Without an escape string every pattern counts; a NULL pattern never does.
    bool HasPatternCharacters() const;

private:
    std::string m_pattern;
    std::string m_escape;
    bool m_isNull;
    // A pattern of nothing but "%" asks for every row, so it passes a NULL cell too.
    bool m_matchesAll;
};

}  // namespace Orvex::DSI
