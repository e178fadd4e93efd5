// SOResultCursor: where the value retrievers of a query context read: the column types, the current
// row block and row, and the pieces of a row split from text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::SparkODBC {

class SORowBlock;

class SOResultCursor {
public:
    // One column's text within a row's text; borrowed from the row block.
    struct RowPiece {
        const char* text = nullptr;
        size_t length = 0;
    };

    uint16_t columnCount = 0;
    // One per result column, from the type metadata of the columns in use.
    std::vector<Support::TDWType> columnTypes;
    // Borrowed; set by the result set that reads the block.
    SORowBlock* currentBlock = nullptr;
    int64_t currentRow = 0;
    std::vector<RowPiece> rowPieces;
    // True once the column types are filled.
    bool ready = false;
};

}  // namespace Orvex::SparkODBC
