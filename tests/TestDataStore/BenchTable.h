// BenchTable: the generated `bench` table of the fetch benchmark; no row is stored.
#pragma once

#include <cstdint>
#include <vector>

#include "TestDataStore/TestTable.h"

namespace Orvex::TestDataStore {

class BenchTable : public TestTable {
public:
    static constexpr int64_t kRowCount = 1000000;

    BenchTable();

    const char16_t* GetName() const override { return u"bench"; }
    const std::vector<ColumnSpec>& GetColumnSpecs() const override { return m_columns; }
    int64_t GetRowCount() const override { return kRowCount; }
    bool ReadCell(int64_t in_row, uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                  int64_t in_maxSize) override;

    // The 20 characters of column s for row g (from 1), without a terminator.
    static void FormatS(int64_t in_g, char (&out_text)[20]);

private:
    std::vector<ColumnSpec> m_columns;
};

}  // namespace Orvex::TestDataStore
