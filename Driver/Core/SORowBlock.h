// SORowBlock: one block of rows fetched from a HiveServer2 server, allocated and owned by the caller;
// the value retrievers read its cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Driver/Core/SODataRetriever.h"
#include "Support/AutoPtr.h"
#include "TCLIService_types.h"

namespace Orvex::SparkODBC {

class SORowBlock {
public:
    SORowBlock();
    ~SORowBlock();

    SORowBlock(const SORowBlock&) = delete;
    SORowBlock& operator=(const SORowBlock&) = delete;

    // Before every fetch: a failed fetch must never hand on the previous block's rows or status. The
    // block retrievers stay, since they are made once per block object.
    void Reset();

    // Whether the cell of the current null-bitmap position is null in the column; a bitmap shorter
    // than the position reads as not null.
    bool IsNullAtPosition(size_t in_column) const;

    // Moves the null-bitmap position to the next row.
    void AdvanceNullPosition();

    // Status, and the rows (row-based results) or columns (columnar results) of the last fetch.
    apache::hive::service::cli::thrift::TFetchResultsResp fetchResponse;
    int64_t rowCount = 0;
    bool hasRows = false;
    bool fetchSizeTooBig = false;
    bool genericFetchError = false;

    // Retrievers of internal (server-environment) blocks, made once per block and reset before each
    // block is read.
    std::vector<Support::AutoPtr<SODataRetriever>> blockRetrievers;

    // Per result column, the length in bytes of its null bitmap in this block (columnar results).
    std::vector<size_t> nullBitmapLengths;
    size_t nullByteIndex = 0;
    uint8_t nullBitIndex = 0;
};

}  // namespace Orvex::SparkODBC
