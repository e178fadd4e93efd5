// VLMetadataFilter: a value list argument (SQLTables' table types): the cell matches when it equals any
// element of the comma-separated list without regard to the case of ASCII letters.
#pragma once

#include <string>
#include <vector>

#include "DSI/DSIStringMetadataFilter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class VLMetadataFilter : public DSIStringMetadataFilter {
public:
    // A NULL list and the list "%" have no elements and pass every row. Otherwise every comma cuts
    // (commas inside quotes too); each element loses one pair of identifier quotes, or else of single
    // quotes, and the blanks around it.
    VLMetadataFilter(const Support::orvex_wstring& in_list, const Support::orvex_wstring& in_identifierQuote,
                     int32_t in_columnTag, bool in_isWide);
    ~VLMetadataFilter() override;

    bool Matches() override;
    void LogFilter(Support::ILogger* in_logger) override;
    void AcceptVisitor(MetadataRestrictionGenerator& in_generator) override;

    // The list unchanged, always written (NULL for a NULL list).
    void GetFilterValue(Support::orvex_wstring& out_value) const { out_value = m_list; }

private:
    // Upper-cased UTF-8, in list order, duplicates kept.
    std::vector<std::string> m_elements;
    Support::orvex_wstring m_list;
};

}  // namespace Orvex::DSI
