// SmallIntMetadataFilter: a small integer argument: equality, except on the SCOPE column, where a row
// passes when its scope lasts at least as long as the one asked for.
#pragma once

#include <cstdint>

#include "DSI/DSIMetadataFilter.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::DSI {

class SmallIntMetadataFilter : public DSIMetadataFilter {
public:
    // The cell is a signed SQL_SMALLINT from the installed factories.
    SmallIntMetadataFilter(int32_t in_columnTag, int16_t in_value);
    ~SmallIntMetadataFilter() override;

    // A NULL scope passes (the row-version columns have none); any other NULL cell fails.
    bool Matches() override;
    Support::SqlData* GetSqlData() override { return m_data.get(); }
    void LogFilter(Support::ILogger* in_logger) override;
    void AcceptVisitor(MetadataRestrictionGenerator& in_generator) override;

    int16_t GetFilterValue() const { return m_value; }

private:
    int16_t m_value;
    // Declared before the cell, which borrows it, so that it goes last.
    Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    Support::AutoPtr<Support::SqlData> m_data;
};

}  // namespace Orvex::DSI
