// UniqueConstraint: a unique constraint over columns of the table to create, by their 0-based position among
// the column definitions, in the order the constraint lists them.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/DDL/TableConstraint.h"

namespace Orvex::SQLEngine {

class UniqueConstraint : public TableConstraint {
public:
    explicit UniqueConstraint(std::vector<uint16_t> columns);

    UniqueConstraint* Clone() const override;
    const UniqueConstraint* GetAsUniqueConstraint() const override;
    UniqueConstraint* GetAsUniqueConstraint() override;

    const std::vector<uint16_t>& GetColumns() const { return m_columns; }

private:
    UniqueConstraint(const UniqueConstraint& other) = default;

    std::vector<uint16_t> m_columns;
};

}  // namespace Orvex::SQLEngine
