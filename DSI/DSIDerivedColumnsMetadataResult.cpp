#include "DSI/DSIDerivedColumnsMetadataResult.h"

#include "DSI/DSIException.h"
#include "DSI/MetadataColumnTag.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

DSIDerivedColumnsMetadataResult::~DSIDerivedColumnsMetadataResult() = default;

bool DSIDerivedColumnsMetadataResult::GetDerivedData(int32_t in_columnDataKind, Support::SqlData* io_data,
                                                     int64_t /*in_offset*/, int64_t /*in_maxSize*/) {
    if (in_columnDataKind != COLUMN_DATA_DERIVED) {
        throw DSIException("InvalidDerivedColumnID");
    }
    io_data->SetNull(true);
    return false;
}

}  // namespace Orvex::DSI
