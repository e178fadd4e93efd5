// TestTable: one table of the test data store: its columns and a way to read any cell of any row.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIResultSetColumns.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::TestDataStore {

struct ColumnSpec {
    int16_t sqlType;
    const char16_t* name;
    // Characters or bytes of text and binary, digits of exact numbers, else 0.
    uint32_t length;
    // Scale of exact numbers, fractional-second digits of times, timestamps and intervals.
    int16_t scale;
    bool nullable;
};

class TestTable {
public:
    virtual ~TestTable() = default;

    virtual const char16_t* GetName() const = 0;
    virtual const std::vector<ColumnSpec>& GetColumnSpecs() const = 0;
    virtual int64_t GetRowCount() const = 0;
    // Writes the cell (row and column from 0) into io_data, which has the column's type. Text and binary
    // cells are read from in_offset on, at most in_maxSize bytes (-1: all); returns true when more
    // remains after the part written.
    virtual bool ReadCell(int64_t in_row, uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                          int64_t in_maxSize) = 0;

    // New result columns described by the specs.
    Support::AutoPtr<DSI::DSIResultSetColumns> MakeColumns() const;
};

}  // namespace Orvex::TestDataStore
