// DSIEmptyMetadataSource: a catalog source without rows, for the catalog results a data source has no
// source for.
#pragma once

#include "DSI/DSIMetadataSource.h"

namespace Orvex::DSI {

class DSIEmptyMetadataSource : public DSIMetadataSource {
public:
    explicit DSIEmptyMetadataSource(const DSIMetadataRestrictions& in_restrictions)
        : DSIMetadataSource(in_restrictions) {}
    ~DSIEmptyMetadataSource() override;

    void CloseCursor() override {}
    // NULL for every tag.
    bool GetMetadata(int32_t in_tag, Support::SqlData* io_data, int64_t in_offset,
                     int64_t in_maxSize) override;
    // Never on a row, whatever the direction.
    bool Move(uint32_t /*in_direction*/, int64_t /*in_offset*/) override { return false; }
};

}  // namespace Orvex::DSI
