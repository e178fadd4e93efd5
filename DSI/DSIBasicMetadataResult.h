// DSIBasicMetadataResult: a catalog result whose every column comes from its metadata source.
#pragma once

#include "DSI/DSIMetadataSourceResult.h"

namespace Orvex::DSI {

class DSIBasicMetadataResult : public DSIMetadataSourceResult {
public:
    DSIBasicMetadataResult(Support::AutoPtr<DSIMetadataSource> in_source,
                           std::vector<DSIMetadataColumn*>& io_columns,
                           std::vector<DSIMetadataFilter*>& io_filters, Support::ILogger* in_log,
                           bool in_filterRows)
        : DSIMetadataSourceResult(std::move(in_source), io_columns, io_filters, in_log, in_filterRows) {}
    ~DSIBasicMetadataResult() override;

    // Throws DSIException "CannotGetDerivedDataOnBasicResult".
    bool GetDerivedData(int32_t in_columnDataKind, Support::SqlData* io_data, int64_t in_offset,
                        int64_t in_maxSize) override;
};

}  // namespace Orvex::DSI
