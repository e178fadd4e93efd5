// CatalogResultRows: a catalog result's rows as text, for tests that compare whole rows.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"

namespace Orvex::SQLEngine::Testing {

// Each row's cells in the given columns joined by "|", NULL as "-", in the order the result serves
// them.
inline std::vector<std::string> ResultRows(DSI::IResult& result, const std::vector<uint16_t>& columns) {
    std::vector<Support::AutoPtr<Support::SqlData>> cells;
    for (uint16_t column : columns) {
        cells.push_back(Support::SqlDataFactory::GetInstance().CreateNewSqlData(
            result.GetSelectColumns()->GetColumn(column)->GetMetadata()));
    }
    std::vector<std::string> rows;
    while (result.Move(DSI::FETCH_NEXT, 0)) {
        std::string row;
        for (size_t i = 0; i < columns.size(); ++i) {
            Support::SqlData& cell = *cells[i];
            cell.SetNull(false);
            result.RetrieveData(columns[i], &cell, 0, -1);
            const int16_t type = cell.GetMetadata()->GetSqlType();
            std::string text = "-";
            if (cell.IsNull()) {
            } else if (type == 5) {
                int16_t value = 0;
                std::memcpy(&value, cell.GetBuffer(), sizeof(value));
                text = std::to_string(value);
            } else if (type == 4) {
                int32_t value = 0;
                std::memcpy(&value, cell.GetBuffer(), sizeof(value));
                text = std::to_string(value);
            } else {
                text = Utf8(Support::orvex_wstring(cell.GetBuffer(), static_cast<int32_t>(cell.GetLength()),
                                                   cell.GetMetadata()->GetEncoding()));
            }
            row += (i == 0 ? "" : "|") + text;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace Orvex::SQLEngine::Testing
