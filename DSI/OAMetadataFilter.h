// OAMetadataFilter: an ordinary argument: the cell matches when its bytes equal the argument's in the
// cell's encoding (case-sensitive, nothing trimmed).
#pragma once

#include <string>

#include "DSI/DSIStringMetadataFilter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class OAMetadataFilter : public DSIStringMetadataFilter {
public:
    OAMetadataFilter(const Support::orvex_wstring& in_value, int32_t in_columnTag, bool in_isWide);
    ~OAMetadataFilter() override;

    bool Matches() override;
    void LogFilter(Support::ILogger* in_logger) override;
    void AcceptVisitor(MetadataRestrictionGenerator& in_generator) override;

    // The argument unchanged; nothing is written when it is NULL.
    void GetFilterValue(Support::orvex_wstring& out_value) const;
    bool IsNull() const { return m_value.IsNull(); }

private:
    Support::orvex_wstring m_value;
    // m_value in the cell's encoding; empty for NULL.
    std::string m_encoded;
};

}  // namespace Orvex::DSI
