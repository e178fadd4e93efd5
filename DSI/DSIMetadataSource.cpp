#include "DSI/DSIMetadataSource.h"

#include "DSI/DSIException.h"

namespace Orvex::DSI {

DSIMetadataSource::~DSIMetadataSource() = default;

void DSIMetadataSource::AddExtraColumns(std::vector<IColumn*>& /*io_columns*/) {}

bool DSIMetadataSource::GetExtraMetadata(int32_t /*in_tag*/, Support::SqlData* /*io_data*/,
                                         int64_t /*in_offset*/, int64_t /*in_maxSize*/) {
    throw DSIException("FuncNotSupported");
}

void DSIMetadataSource::TakeFilters(std::vector<DSIMetadataFilter*>& /*io_filters*/) {}

}  // namespace Orvex::DSI
