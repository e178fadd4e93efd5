// DSIMetadataColumn: a catalog result column that knows which metadata column it shows and where its
// value comes from.
#pragma once

#include <cstdint>

#include "DSI/DSIColumn.h"

namespace Orvex::DSI {

class DSIMetadataColumn : public DSIColumn {
public:
    // The tag names the column to a metadata source; the data kind says whether the value comes from
    // the source by tag (200) or from the result itself (201).
    DSIMetadataColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                      Support::AutoPtr<DSIColumnMetadata> in_columnMetadata, int32_t in_columnTag,
                      int32_t in_columnDataKind);
    ~DSIMetadataColumn() override;

    int32_t GetColumnTag() const { return m_columnTag; }
    int32_t GetColumnDataKind() const { return m_columnDataKind; }

private:
    int32_t m_columnTag;
    int32_t m_columnDataKind;
};

}  // namespace Orvex::DSI
