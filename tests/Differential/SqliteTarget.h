// SqliteTarget: an in-memory SQLite database as the reference a script's results are compared with.
#pragma once

#include <string>
#include <vector>

#include "Differential/DifferentialTypes.h"

struct sqlite3;

namespace Orvex::Differential {

// Cells are read through the declared type of their column (integers as 64-bit integers, DOUBLE and
// REAL as doubles), never through the storage class a value happens to have; a column without a declared
// type (an expression's) is read by its value's storage class.
class SqliteTarget : public DifferentialTarget {
public:
    SqliteTarget();
    ~SqliteTarget() override;

    SqliteTarget(const SqliteTarget&) = delete;
    SqliteTarget& operator=(const SqliteTarget&) = delete;

    const std::string& GetName() const override { return m_name; }
    Outcome Execute(const std::string& sql) override;
    Outcome ExecuteWithParameters(const std::string& sql, const std::vector<ColumnType>& types,
                                  const Row& values) override;

    // The declared types of a table's columns, in order; empty for an unknown table.
    std::vector<ColumnType> GetTableColumns(const std::string& table);

private:
    Outcome Run(const std::string& sql, const std::vector<ColumnType>* types, const Row* values);

    std::string m_name{"SQLite"};
    sqlite3* m_database = nullptr;
};

}  // namespace Orvex::Differential
