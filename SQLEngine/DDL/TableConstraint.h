// TableConstraint: a constraint of a table to create (primary key or unique), owned by its table
// specification.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class PrimaryKeyConstraint;
class UniqueConstraint;

constexpr int32_t AE_PRIMARY_KEY_CONSTRAINT = 0;
constexpr int32_t AE_UNIQUE_CONSTRAINT = 1;

class TableConstraint {
public:
    virtual ~TableConstraint() = default;
    TableConstraint& operator=(const TableConstraint&) = delete;

    // A new constraint of the same kind and columns, owned by the caller.
    virtual TableConstraint* Clone() const = 0;
    // The other kind throws "InvalidOperation" with the downcast's name.
    virtual const PrimaryKeyConstraint* GetAsPrimaryKeyConstraint() const;
    virtual PrimaryKeyConstraint* GetAsPrimaryKeyConstraint();
    virtual const UniqueConstraint* GetAsUniqueConstraint() const;
    virtual UniqueConstraint* GetAsUniqueConstraint();

    int32_t GetConstraintType() const { return m_constraintType; }

protected:
    explicit TableConstraint(int32_t constraintType) : m_constraintType(constraintType) {}
    TableConstraint(const TableConstraint&) = default;

private:
    int32_t m_constraintType;
};

}  // namespace Orvex::SQLEngine
