// ResultSet: rows produced by a statement or a catalog call, read one row at a time with a
// look-ahead, so that a fetch knows whether more rows follow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TestServer/HiveType.h"

namespace Orvex::TestServer {

struct ResultColumn {
    std::string name;
    HiveType type;
};

class ResultSet {
public:
    virtual ~ResultSet() = default;

    const std::vector<ResultColumn>& Columns() const { return m_columns; }
    // A type the server knows better than the rows it was read from; the column must exist.
    void SetColumnType(size_t column, const HiveType& type) { m_columns[column].type = type; }

    // True while the cursor stands on a row.
    virtual bool HasRow() const = 0;
    // Moves to the next row; throws ServerError when producing it fails.
    virtual void Advance() = 0;
    // Back to the first row (FETCH_FIRST).
    virtual void Rewind() = 0;
    // May produce up to `rows` further rows now, so that the next reads are cheap. Never throws: a
    // failure surfaces when the reader reaches it.
    virtual void ReadAhead(size_t rows) { (void)rows; }

    // Cell readers for the current row; column numbers are 0-based and in range.
    virtual bool IsNull(size_t column) const = 0;
    virtual int64_t GetInt(size_t column) const = 0;
    virtual double GetDouble(size_t column) const = 0;
    // Text, or the bytes of a binary value; valid until the cursor moves.
    virtual std::string_view GetText(size_t column) const = 0;
    // True when the store holds the cell as text whatever its column's type (SQLite keeps text that is
    // no number as it is in a number column).
    virtual bool IsStoredAsText(size_t column) const {
        (void)column;
        return false;
    }

protected:
    std::vector<ResultColumn> m_columns;
};

}  // namespace Orvex::TestServer
