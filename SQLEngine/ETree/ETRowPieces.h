// ETRowPieces: the long values of the current row that a reader takes in pieces, each kept whole from
// its first piece on, so that a value a function computes is computed once per row however small the
// pieces are.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "SQLEngine/ETree/ETDataRequest.h"

namespace Orvex::SQLEngine {

class ETRowPieces {
public:
    // Reads the whole value of a column into the request's cell.
    using WholeReader = std::function<void(ETDataRequest&)>;

    // True when a read of the cell's type from offset for maxSize bytes is a piece of a text or
    // binary value, which Serve answers; any other read goes to the tree as it is.
    static bool IsPieceRead(const Support::SqlData& data, int64_t offset, int64_t maxSize);

    // The piece the request asks for, cut from the column's whole value: read by read at the first
    // piece, kept for the later ones. True while more of the value follows.
    bool Serve(uint16_t column, ETDataRequest& request, const WholeReader& read);

    // The row moved: the kept values belong to the last one.
    void Forget();

private:
    struct Kept {
        ETDataRequest request;
        const Support::SqlTypeMetadata* type = nullptr;
        // The row the value was read for: a kept value of an earlier row is read again.
        uint64_t row = 0;
    };
    std::vector<Kept> m_kept;
    // Counts the rows moved to, so that forgetting touches no kept value.
    uint64_t m_row = 1;
};

}  // namespace Orvex::SQLEngine
