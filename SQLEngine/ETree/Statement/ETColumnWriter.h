// ETColumnWriter: how a data-modification statement writes one value into a column of its target: in
// pieces at increasing offsets, a DEFAULT as a default write, and a cut value as the truncation error.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETTable.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// The piece size a value of the type is written in: the data store's long-data piece size for a long
// type when it has one, else -1 for the whole value at once.
int64_t GetColumnWritePieceSize(Support::SqlTypeMetadata* type);

// Throws SESqlErrorException "RightDataTruncation" for the row and column.
[[noreturn]] void ThrowColumnValueTruncated(int64_t rowNumber, int32_t columnNumber);

// Pieces are the request's maximum size long (-1: the whole value at once). Before each retrieval the
// cell is readied and the default flag cleared; retrieve answers whether more of the value remains.
// rowNumber and columnNumber go into the truncation error.
template <class Retrieve>
void WriteColumnValue(ETTable& target, uint16_t column, ETDataRequest& request, Retrieve retrieve,
                      int64_t rowNumber, int32_t columnNumber) {
    request.SetOffset(0);
    for (bool hasMore = true; hasMore;) {
        request.ResetCell();
        request.SetDefault(false);
        hasMore = retrieve(request) && request.GetMaxSize() > 0;
        bool isCut = false;
        if (request.IsDefault()) {
            isCut = target.WriteData(column, nullptr, 0, true);
            hasMore = false;
        } else {
            isCut = target.WriteData(column, request.GetSqlData(), request.GetOffset(), false);
            request.SetOffset(request.GetOffset() + request.GetMaxSize());
        }
        if (isCut) {
            ThrowColumnValueTruncated(rowNumber, columnNumber);
        }
    }
}

}  // namespace Orvex::SQLEngine
