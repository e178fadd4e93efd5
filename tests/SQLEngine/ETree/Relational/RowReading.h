// Reading INTEGER rows back from a row source in the relational node tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

#include "DSI/ColumnsView.h"
#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"

namespace Orvex::SQLEngine::Testing {

using IntRows = std::vector<std::optional<int32_t>>;

// Scripted INTEGER cells, nullopt for NULL.
inline std::vector<ScriptedCell> IntCells(const IntRows& values) {
    std::vector<ScriptedCell> cells;
    for (const std::optional<int32_t>& v : values) {
        cells.push_back(v ? CellOf(*v) : ScriptedCell());
    }
    return cells;
}

// The current row's INTEGER column; nullopt for NULL.
inline std::optional<int32_t> ReadInt(ETRelationalExpr& source, uint16_t column = 0) {
    ETDataRequest request(4, false);
    request.ResetCell();
    source.RetrieveData(column, request);
    if (request.GetSqlData()->IsNull()) {
        return std::nullopt;
    }
    int32_t value = 0;
    std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof value);
    return value;
}

// A view of one column of the given SQL type, as a scripted row source's column 0 is described.
inline Support::AutoPtr<DSI::ColumnsView> OneColumnView(int16_t sqlType) {
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0);
    Support::AutoPtr<DSI::DSIColumnMetadata> record(new DSI::DSIColumnMetadata);
    record->m_length = 1000;
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns);
    columns->AddColumn(
        Support::AutoPtr<DSI::IColumn>(new DSI::DSIResultSetColumn(std::move(type), std::move(record))));
    return Support::AutoPtr<DSI::ColumnsView>(
        new DSI::ColumnsView({0}, Support::AutoPtr<DSI::IColumns>(columns.release())));
}

// Column 0 of every remaining row, moving next.
inline IntRows DrainInts(ETRelationalExpr& source) {
    IntRows values;
    ETMoveRequest next{2, 1};
    while (source.Move(next)) {
        values.push_back(ReadInt(source));
    }
    return values;
}

}  // namespace Orvex::SQLEngine::Testing
