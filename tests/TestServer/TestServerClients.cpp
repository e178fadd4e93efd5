#include "TestServer/TestServerClients.h"

#include <charconv>

namespace Orvex::TestServer::Testing {

namespace {

bool IsNull(const std::string& nulls, size_t row) {
    return row / 8 < nulls.size() && (static_cast<unsigned char>(nulls[row / 8]) >> (row % 8) & 1) != 0;
}

template <class Number>
std::string NumberText(Number value) {
    if constexpr (std::is_same_v<Number, bool>) {
        return value ? "true" : "false";
    } else {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
}

template <class Column>
void AppendColumn(const Column& column, size_t c, std::vector<std::vector<std::string>>& rows, size_t first) {
    for (size_t r = 0; r < column.values.size(); ++r) {
        if (rows.size() <= first + r) {
            rows.resize(first + r + 1);
        }
        auto& row = rows[first + r];
        row.resize(std::max(row.size(), c + 1));
        if (IsNull(column.nulls, r)) {
            row[c] = "NULL";
        } else if constexpr (std::is_same_v<Column, hs2::TStringColumn> ||
                             std::is_same_v<Column, hs2::TBinaryColumn>) {
            row[c] = column.values[r];
        } else {
            row[c] = NumberText(column.values[r]);
        }
    }
}

template <class Value>
std::string CellText(const Value& value) {
    if (!value.__isset.value) {
        return "NULL";
    }
    if constexpr (std::is_same_v<Value, hs2::TStringValue>) {
        return value.value;
    } else {
        return NumberText(value.value);
    }
}

}  // namespace

std::vector<std::vector<std::string>> Hs2Session::Rows(const hs2::TOperationHandle& operation,
                                                       int64_t maxRows) {
    std::vector<std::vector<std::string>> rows;
    while (true) {
        hs2::TFetchResultsResp resp = Fetch(operation, maxRows);
        EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << resp.status.errorMessage;
        const size_t first = rows.size();
        const hs2::TRowSet& set = resp.results;
        EXPECT_EQ(set.startRowOffset, static_cast<int64_t>(first));
        size_t added = 0;
        if (set.__isset.columns) {
            for (size_t c = 0; c < set.columns.size(); ++c) {
                const hs2::TColumn& column = set.columns[c];
                if (column.__isset.boolVal)
                    AppendColumn(column.boolVal, c, rows, first);
                if (column.__isset.byteVal)
                    AppendColumn(column.byteVal, c, rows, first);
                if (column.__isset.i16Val)
                    AppendColumn(column.i16Val, c, rows, first);
                if (column.__isset.i32Val)
                    AppendColumn(column.i32Val, c, rows, first);
                if (column.__isset.i64Val)
                    AppendColumn(column.i64Val, c, rows, first);
                if (column.__isset.doubleVal)
                    AppendColumn(column.doubleVal, c, rows, first);
                if (column.__isset.stringVal)
                    AppendColumn(column.stringVal, c, rows, first);
                if (column.__isset.binaryVal)
                    AppendColumn(column.binaryVal, c, rows, first);
            }
            added = rows.size() - first;
        } else {
            for (const hs2::TRow& row : set.rows) {
                std::vector<std::string> cells;
                for (const hs2::TColumnValue& value : row.colVals) {
                    if (value.__isset.boolVal)
                        cells.push_back(CellText(value.boolVal));
                    else if (value.__isset.byteVal)
                        cells.push_back(CellText(value.byteVal));
                    else if (value.__isset.i16Val)
                        cells.push_back(CellText(value.i16Val));
                    else if (value.__isset.i32Val)
                        cells.push_back(CellText(value.i32Val));
                    else if (value.__isset.i64Val)
                        cells.push_back(CellText(value.i64Val));
                    else if (value.__isset.doubleVal)
                        cells.push_back(CellText(value.doubleVal));
                    else
                        cells.push_back(CellText(value.stringVal));
                }
                rows.push_back(std::move(cells));
            }
            added = set.rows.size();
        }
        if (added == 0 || !resp.hasMoreRows) {
            return rows;
        }
    }
}

}  // namespace Orvex::TestServer::Testing
