#include "SQLEngine/ETree/Relational/ETTableFill.h"

#include "DSI/ColumnsView.h"
#include "DSI/IColumn.h"
#include "DSI/TemporaryTable/ITemporaryTable.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

void SetUpDataRequests(DSI::ColumnsView& view, std::vector<ETDataRequest>& requests) {
    const uint16_t count = view.GetColumnCount();
    requests.clear();
    requests.resize(count);
    for (uint16_t i = 0; i < count; ++i) {
        Support::SqlTypeMetadata* type = view.GetColumn(i)->GetMetadata();
        requests[i].SetMetadata(type, true);
        requests[i].SetMaxSize(type->IsLong() ? DSI::TemporaryTable::GetMaxInRowLength() : -1);
    }
}

void RetrieveRowPart(ETRelationalExpr& input, uint16_t column, ETDataRequest& request) {
    request.GetSqlData()->SetNull(false);
    const bool more = input.RetrieveData(column, request);
    const int64_t asked = request.GetMaxSize();
    if (more && asked >= 0 && request.GetSqlData()->GetLength() < asked) {
        // The piece ended short of the row's part, before a character that did not fit: the table
        // takes a shorter part for the whole value, so the part is written from the whole value.
        request.SetMaxSize(-1);
        request.GetSqlData()->SetNull(false);
        input.RetrieveData(column, request);
        request.SetMaxSize(asked);
    }
}

void FillTemporaryTable(DSI::ColumnsView& view, ETRelationalExpr& input, DSI::ITemporaryTable& table,
                        const SECancelFlag* cancelFlag, const std::vector<uint16_t>& inputColumns) {
    std::vector<ETDataRequest> requests;
    SetUpDataRequests(view, requests);
    ETMoveRequest next{2, 1};
    while (cancelFlag == nullptr || !cancelFlag->load(std::memory_order_relaxed)) {
        if (!input.Move(next)) {
            return;
        }
        table.AppendRow(true);
        for (uint16_t column = 0; column < requests.size(); ++column) {
            ETDataRequest& request = requests[column];
            RetrieveRowPart(input, inputColumns.empty() ? column : inputColumns[column], request);
            table.WriteData(column, request.GetSqlData(), static_cast<uint64_t>(request.GetOffset()));
        }
    }
}

}  // namespace Orvex::SQLEngine
