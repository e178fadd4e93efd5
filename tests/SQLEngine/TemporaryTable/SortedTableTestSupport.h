// Helpers for the sort tests: rows of an INTEGER key, a VARCHAR and a DOUBLE written into a table and
// read back as text, so that each case is a line of data.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/TemporaryTable/ITemporaryTable.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "tests/DSI/ColumnBuilder.h"

namespace Orvex::SQLEngine::Testing {

struct TestRow {
    std::optional<int32_t> key;
    std::string text;
    std::optional<double> number;
};

// Columns 0 INTEGER "k", 1 VARCHAR(10) "t" (a 40-byte cell), 2 DOUBLE "d".
inline Support::AutoPtr<DSI::DSIResultSetColumns> TestColumns() {
    return DSI::Testing::MakeColumns({{DSI::Testing::kInteger, u"k", 0},
                                      {DSI::Testing::kVarChar, u"t", 10},
                                      {DSI::Testing::kDouble, u"d", 0}});
}

// Writes and reads rows of TestColumns through a table's cells.
class RowCodec {
public:
    explicit RowCodec(DSI::IColumns& columns) {
        for (uint16_t i = 0; i < columns.GetColumnCount(); ++i) {
            m_values.push_back(
                Support::SqlDataFactory::GetInstance().CreateNewSqlData(columns.GetColumn(i)->GetMetadata()));
        }
    }

    void Append(DSI::ITemporaryTable& table, const TestRow& row) {
        table.AppendRow(true);
        Support::SqlData& key = *m_values[0];
        key.SetNull(!row.key);
        if (row.key) {
            std::memcpy(key.GetBuffer(), &*row.key, sizeof(int32_t));
        }
        table.WriteData(0, &key, 0);
        Support::SqlData& text = *m_values[1];
        text.SetNull(false);
        text.SetLength(static_cast<uint32_t>(row.text.size()));
        if (!row.text.empty()) {
            std::memcpy(text.GetBuffer(), row.text.data(), row.text.size());
        }
        table.WriteData(1, &text, 0);
        Support::SqlData& number = *m_values[2];
        number.SetNull(!row.number);
        if (row.number) {
            std::memcpy(number.GetBuffer(), &*row.number, sizeof(double));
        }
        table.WriteData(2, &number, 0);
    }

    // "key|text|number", NULL as "-".
    std::string Read(DSI::IResult& result) {
        std::string line;
        Support::SqlData& key = *m_values[0];
        key.SetNull(false);
        result.RetrieveData(0, &key, 0, -1);
        line += key.IsNull() ? "-" : std::to_string(*static_cast<int32_t*>(key.GetBuffer()));
        Support::SqlData& text = *m_values[1];
        text.SetNull(false);
        result.RetrieveData(1, &text, 0, -1);
        line += "|" + std::string(static_cast<const char*>(text.GetBuffer()), text.GetLength());
        Support::SqlData& number = *m_values[2];
        number.SetNull(false);
        result.RetrieveData(2, &number, 0, -1);
        double d = 0;
        std::memcpy(&d, number.GetBuffer(), sizeof(d));
        line += "|" + (number.IsNull() ? std::string("-") : std::isnan(d) ? std::string("nan") : Number(d));
        return line;
    }

    // Every row from the cursor's current position on, moving with direction next.
    std::vector<std::string> ReadAll(DSI::IResult& result, uint32_t firstDirection = 0) {
        std::vector<std::string> rows;
        for (bool on = result.Move(firstDirection, 0); on; on = result.Move(2, 1)) {
            rows.push_back(Read(result));
        }
        return rows;
    }

private:
    static std::string Number(double d) {
        std::string text = std::to_string(d);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    std::vector<Support::AutoPtr<Support::SqlData>> m_values;
};

}  // namespace Orvex::SQLEngine::Testing
