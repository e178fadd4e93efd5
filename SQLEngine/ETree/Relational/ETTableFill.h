// Copying the rows of a row source into an execution temporary table, column by column as a columns
// view describes them.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/SECancelFlag.h"

namespace Orvex::DSI {
class ColumnsView;
class ITemporaryTable;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class ETDataRequest;
class ETRelationalExpr;

// One request per column of the view, each owning a copy of its column's type. A long value is read
// up to the table's in-row part only: the table reaches the rest of it by itself.
void SetUpDataRequests(DSI::ColumnsView& view, std::vector<ETDataRequest>& requests);

// The input's value of the column as the request asks for it, for a table row: a piece of a long value
// that ends short of the asked size (before a character that did not fit) is read whole instead, as
// the table takes a shorter row part for the whole value.
void RetrieveRowPart(ETRelationalExpr& input, uint16_t column, ETDataRequest& request);

// Appends every remaining row of the input. A raised cancel flag stops the copy quietly: the caller's
// next check raises the error. Table column t holds the input's column inputColumns[t], or column t
// when the list is empty.
void FillTemporaryTable(DSI::ColumnsView& view, ETRelationalExpr& input, DSI::ITemporaryTable& table,
                        const SECancelFlag* cancelFlag, const std::vector<uint16_t>& inputColumns = {});

}  // namespace Orvex::SQLEngine
