#include "Driver/Core/SORowBlock.h"

namespace Orvex::SparkODBC {

SORowBlock::SORowBlock() = default;

SORowBlock::~SORowBlock() = default;

void SORowBlock::Reset() {
    fetchResponse = apache::hive::service::cli::thrift::TFetchResultsResp();
    rowCount = 0;
    hasRows = false;
    fetchSizeTooBig = false;
    genericFetchError = false;
    malformedRowSet.clear();
    nullBitmapLengths.clear();
}

}  // namespace Orvex::SparkODBC
