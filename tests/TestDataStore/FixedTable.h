// FixedTable: a table of the test data store whose rows are written out in the source, as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"
#include "TestDataStore/TestTable.h"

namespace Orvex::TestDataStore {

class FixedTable : public TestTable {
public:
    // One text per column and row, null for NULL: character cells as they read, binary cells as hex
    // digits, every other cell in the literal form the Support conversions read. A text that does not
    // convert to its column's type throws std::invalid_argument.
    FixedTable(const char16_t* in_name, std::vector<ColumnSpec> in_columns,
               const std::vector<std::vector<const char16_t*>>& in_rows);
    ~FixedTable() override;

    const char16_t* GetName() const override { return m_name; }
    const std::vector<ColumnSpec>& GetColumnSpecs() const override { return m_columns; }
    int64_t GetRowCount() const override { return static_cast<int64_t>(m_rows.size()); }
    bool ReadCell(int64_t in_row, uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                  int64_t in_maxSize) override;

private:
    // A converted cell: character cells keep their text, binary cells their bytes, the others a value of
    // the column's type.
    struct Cell {
        bool isNull = true;
        Support::orvex_wstring text;
        std::string bytes;
        Support::AutoPtr<Support::SqlData> value;
    };

    Cell Convert(const ColumnSpec& in_column, Support::SqlTypeMetadata& in_type, const char16_t* in_text);

    const char16_t* m_name;
    std::vector<ColumnSpec> m_columns;
    std::vector<Support::AutoPtr<Support::SqlTypeMetadata>> m_types;
    std::vector<std::vector<Cell>> m_rows;
};

}  // namespace Orvex::TestDataStore
