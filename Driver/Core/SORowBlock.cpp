#include "Driver/Core/SORowBlock.h"

namespace Orvex::SparkODBC {

SORowBlock::SORowBlock() = default;

SORowBlock::~SORowBlock() = default;

void SORowBlock::Reset() {
    textRows.clear();
    fetchFailedWithText = false;
    errorText.clear();
    fetchResponse = apache::hive::service::cli::thrift::TFetchResultsResp();
    rowCount = 0;
    hasRows = false;
    fetchSizeTooBig = false;
    genericFetchError = false;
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
    const auto& column = columns[in_column];
    const std::string* nulls = nullptr;
    if (column.__isset.boolVal) {
        nulls = &column.boolVal.nulls;
    } else if (column.__isset.byteVal) {
        nulls = &column.byteVal.nulls;
    } else if (column.__isset.i16Val) {
        nulls = &column.i16Val.nulls;
    } else if (column.__isset.i32Val) {
        nulls = &column.i32Val.nulls;
    } else if (column.__isset.i64Val) {
        nulls = &column.i64Val.nulls;
    } else if (column.__isset.doubleVal) {
        nulls = &column.doubleVal.nulls;
    } else if (column.__isset.stringVal) {
        nulls = &column.stringVal.nulls;
    } else if (column.__isset.binaryVal) {
        nulls = &column.binaryVal.nulls;
    }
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
