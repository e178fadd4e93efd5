#include "SQLEngine/DDL/TableConstraint.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kTableConstraintUnit = "DDL\\TableConstraint";
}  // namespace

const PrimaryKeyConstraint* TableConstraint::GetAsPrimaryKeyConstraint() const {
    ThrowSEInvalidOperation("GetAsPrimaryKeyConstraint", kTableConstraintUnit, __LINE__);
}

PrimaryKeyConstraint* TableConstraint::GetAsPrimaryKeyConstraint() {
    ThrowSEInvalidOperation("GetAsPrimaryKeyConstraint", kTableConstraintUnit, __LINE__);
}

const UniqueConstraint* TableConstraint::GetAsUniqueConstraint() const {
    ThrowSEInvalidOperation("GetAsUniqueConstraint", kTableConstraintUnit, __LINE__);
}

UniqueConstraint* TableConstraint::GetAsUniqueConstraint() {
    ThrowSEInvalidOperation("GetAsUniqueConstraint", kTableConstraintUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
