// DSIMetadataFilter: one catalog argument as a test on one catalog result column, applied row by row.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Support {
class ILogger;
class SqlData;
class orvex_wstring;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class MetadataRestrictionGenerator;

// The caller writes the current row's value of the tagged column into GetSqlData, then asks Matches.
// A filter whose argument was NULL passes every row; otherwise a NULL cell never matches.
class DSIMetadataFilter {
public:
    explicit DSIMetadataFilter(int32_t in_columnTag) : m_columnTag(in_columnTag) {}
    virtual ~DSIMetadataFilter();

    DSIMetadataFilter(const DSIMetadataFilter&) = delete;
    DSIMetadataFilter& operator=(const DSIMetadataFilter&) = delete;

    // Whether the value now in the cell passes.
    virtual bool Matches() = 0;
    // Owned by the filter.
    virtual Support::SqlData* GetSqlData() = 0;
    virtual void LogFilter(Support::ILogger* in_logger) = 0;
    // Hands this filter to the generator's operation for its kind.
    virtual void AcceptVisitor(MetadataRestrictionGenerator& in_generator) = 0;

    // A metadata column tag.
    int32_t GetColumnTag() const { return m_columnTag; }

    // Stores the value in the cell (a NULL value makes the cell NULL), then answers Matches.
    bool Matches(const Support::orvex_wstring& in_value);

protected:
    // Filter lines are trace lines: below trace level nothing is built or written.
    static bool IsTracing(Support::ILogger* in_logger);
    // The entrance line, then the line as literal text (a pattern such as "%" comes out unchanged).
    static void LogFilterLine(Support::ILogger* in_logger, const char* in_className,
                              const std::string& in_line);

private:
    int32_t m_columnTag;
};

}  // namespace Orvex::DSI
