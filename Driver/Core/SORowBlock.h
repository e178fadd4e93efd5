// SORowBlock: one block of rows fetched from a server, allocated and owned by the caller; the value
// retrievers read its cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Support/AutoPtr.h"
#include "TCLIService_types.h"

namespace Orvex::SparkODBC {

class SOColumnPreparer;

class SORowBlock {
public:
    SORowBlock();
    ~SORowBlock();

    SORowBlock(const SORowBlock&) = delete;
    SORowBlock& operator=(const SORowBlock&) = delete;

    // Before every fetch: a failed fetch must never hand on the previous block's rows or status. The
    // preparers stay: they serve every fetch of the same result into this block. The columns' storage
    // moves to recycledColumns, out of every reader's sight.
    void Reset();

    // Whether the cell of the current null-bitmap position is null in the column; a bitmap shorter
    // than the position reads as not null.
    bool IsNullAtPosition(size_t in_column) const;

    // Moves the null-bitmap position to the next row.
    void AdvanceNullPosition();

    // The rows of a text-row result, one line each, fields separated by tabs.
    std::vector<std::string> textRows;
    // Status, and the rows (row-based results) or columns (columnar results) of the last fetch.
    apache::hive::service::cli::thrift::TFetchResultsResp fetchResponse;
    // The value lists of the block before, lent to the next fetch's decoder so that a block of the same
    // shape is read without allocating; never read as values.
    std::vector<apache::hive::service::cli::thrift::TColumn> recycledColumns;
    int64_t rowCount = 0;
    bool hasRows = false;
    // A fetch failed with the server's (text rows) or the transport's text in errorText.
    bool fetchFailedWithText = false;
    std::string errorText;
    bool fetchSizeTooBig = false;
    bool genericFetchError = false;
    // The server no longer knew the operation of a statement that ran, at its first fetch.
    bool operationLost = false;
    // What was wrong with a row set whose shape did not hold; empty for a sound one.
    std::string malformedRowSet;

    // Per result column, the length in bytes of its null bitmap in this block (columnar results).
    std::vector<size_t> nullBitmapLengths;
    size_t nullByteIndex = 0;
    uint8_t nullBitIndex = 0;

    // One per result column of a columnar result, made at its first fetch into this block; the
    // result they were made for, so that a block that goes on to another result gets new ones.
    std::vector<Support::AutoPtr<SOColumnPreparer>> preparers;
    const void* preparersOwner = nullptr;
};

}  // namespace Orvex::SparkODBC
