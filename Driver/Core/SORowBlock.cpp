#include "Driver/Core/SORowBlock.h"

#include "Driver/Retrieval/SOColumnPreparer.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"

namespace Orvex::SparkODBC {

SORowBlock::SORowBlock() = default;

SORowBlock::~SORowBlock() = default;

void SORowBlock::Reset() {
    textRows.clear();
    fetchFailedWithText = false;
    errorText.clear();
    // A second reset in a row must not drop the storage the first one kept.
    if (!fetchResponse.results.columns.empty()) {
        recycledColumns.swap(fetchResponse.results.columns);
    }
    fetchResponse = apache::hive::service::cli::thrift::TFetchResultsResp();
    rowCount = 0;
    hasRows = false;
    fetchSizeTooBig = false;
    genericFetchError = false;
    operationLost = false;
    malformedRowSet.clear();
    nullBitmapLengths.clear();
    nullByteIndex = 0;
    nullBitIndex = 0;
}

bool SORowBlock::IsNullAtPosition(size_t in_column) const {
    if (in_column >= nullBitmapLengths.size() || nullByteIndex >= nullBitmapLengths[in_column]) {
        return false;
    }
    const auto& columns = fetchResponse.results.columns;
    if (in_column >= columns.size()) {
        return false;
    }
    const std::string* nulls = nullptr;
    SOVisitColumn(columns[in_column], [&nulls](const auto& in_list) { nulls = &in_list.nulls; });
    if (!nulls || nullByteIndex >= nulls->size()) {
        return false;
    }
    return (static_cast<uint8_t>((*nulls)[nullByteIndex]) >> nullBitIndex & 1) != 0;
}

void SORowBlock::AdvanceNullPosition() {
    if (++nullBitIndex == 8) {
        nullBitIndex = 0;
        ++nullByteIndex;
    }
}

}  // namespace Orvex::SparkODBC
