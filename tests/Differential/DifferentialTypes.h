// DifferentialTypes: what the differential harness compares: column types as declared, cells, the
// outcome of one statement, and the database a script runs in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvex::Differential {

// How a column's cells are read and compared. Exact is the reference's exact number (Python's decimal),
// which an integer or DECIMAL column of the store answers to.
enum class ColumnKind { Integer, Real, Decimal, Char, Text, Date, Exact, Other };

struct ColumnType {
    ColumnKind kind = ColumnKind::Other;
    // The ODBC SQL type code parameters of this column are bound as.
    int16_t sqlType = 0;
    // Characters of CHAR and VARCHAR; digits of DECIMAL.
    uint32_t length = 0;
    int16_t scale = 0;
    // As written, for messages.
    std::string declared;
};

// From a declared type as CREATE TABLE wrote it ("DECIMAL(12,3)", "char(8)"); an unknown name is Other.
ColumnType ParseDeclaredType(const std::string& declared);
// From an ODBC SQL type code and its column size and decimal digits, as SQLDescribeCol tells them.
ColumnType ColumnTypeOfSqlType(int16_t sqlType, uint64_t size, int16_t digits);
const char* ColumnKindName(ColumnKind kind);

// Text of the cell as read (integers in decimal, doubles with 17 significant digits); none for NULL.
using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

struct Outcome {
    // "SQLSTATE: message" (or the reference's own text); empty on success.
    std::string error;
    // Of a statement without a result; -1 where the database has none (DDL).
    int64_t rowCount = -1;
    bool hasResult = false;
    std::vector<ColumnType> columns;
    std::vector<Row> rows;
};

// A database a script runs in; one connection, statements in order.
class DifferentialTarget {
public:
    virtual ~DifferentialTarget() = default;

    virtual const std::string& GetName() const = 0;
    virtual Outcome Execute(const std::string& sql) = 0;
    // One execution with one parameter per value, each typed as its column.
    virtual Outcome ExecuteWithParameters(const std::string& sql, const std::vector<ColumnType>& types,
                                          const Row& values) = 0;
};

}  // namespace Orvex::Differential
