// PrimaryKeyConstraint: a primary key over columns of the table to create, by their 0-based position among
// the column definitions, in the order the constraint lists them.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/DDL/TableConstraint.h"

namespace Orvex::SQLEngine {

class PrimaryKeyConstraint : public TableConstraint {
public:
    explicit PrimaryKeyConstraint(std::vector<uint16_t> columns);

    PrimaryKeyConstraint* Clone() const override;
    const PrimaryKeyConstraint* GetAsPrimaryKeyConstraint() const override;
    PrimaryKeyConstraint* GetAsPrimaryKeyConstraint() override;

    const std::vector<uint16_t>& GetColumns() const { return m_columns; }

private:
    PrimaryKeyConstraint(const PrimaryKeyConstraint& other) = default;

    std::vector<uint16_t> m_columns;
};

}  // namespace Orvex::SQLEngine
