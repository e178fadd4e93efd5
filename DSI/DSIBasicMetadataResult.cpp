#include "DSI/DSIBasicMetadataResult.h"

#include "DSI/DSIException.h"

namespace Orvex::DSI {

DSIBasicMetadataResult::~DSIBasicMetadataResult() = default;

bool DSIBasicMetadataResult::GetDerivedData(int32_t /*in_columnDataKind*/, Support::SqlData* /*io_data*/,
                                            int64_t /*in_offset*/, int64_t /*in_maxSize*/) {
    throw DSIException("CannotGetDerivedDataOnBasicResult");
}

}  // namespace Orvex::DSI
