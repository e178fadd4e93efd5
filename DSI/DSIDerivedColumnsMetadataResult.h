// DSIDerivedColumnsMetadataResult: the list forms of SQLTables, whose columns other than the listed one
// read NULL without asking the source.
#pragma once

#include "DSI/DSIMetadataSourceResult.h"

namespace Orvex::DSI {

// Always filters its rows itself.
class DSIDerivedColumnsMetadataResult : public DSIMetadataSourceResult {
public:
    DSIDerivedColumnsMetadataResult(Support::AutoPtr<DSIMetadataSource> in_source,
                                    std::vector<DSIMetadataColumn*>& io_columns,
                                    std::vector<DSIMetadataFilter*>& io_filters, Support::ILogger* in_log)
        : DSIMetadataSourceResult(std::move(in_source), io_columns, io_filters, in_log, true) {}
    ~DSIDerivedColumnsMetadataResult() override;

    // NULL for kind 201; any other kind throws DSIException "InvalidDerivedColumnID".
    bool GetDerivedData(int32_t in_columnDataKind, Support::SqlData* io_data, int64_t in_offset,
                        int64_t in_maxSize) override;
};

}  // namespace Orvex::DSI
