// Reading INTEGER rows back from a row source in the relational node tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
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
