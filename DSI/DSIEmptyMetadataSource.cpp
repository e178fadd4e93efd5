#include "DSI/DSIEmptyMetadataSource.h"

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

DSIEmptyMetadataSource::~DSIEmptyMetadataSource() = default;

bool DSIEmptyMetadataSource::GetMetadata(int32_t /*in_tag*/, Support::SqlData* io_data, int64_t /*in_offset*/,
                                         int64_t /*in_maxSize*/) {
    io_data->SetNull(true);
    return false;
}

}  // namespace Orvex::DSI
