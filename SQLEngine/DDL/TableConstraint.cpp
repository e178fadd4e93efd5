#include "SQLEngine/DDL/TableConstraint.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kUnit = "DDL\\TableConstraint";
}  // namespace

const PrimaryKeyConstraint* TableConstraint::GetAsPrimaryKeyConstraint() const {
    ThrowSEInvalidOperation("GetAsPrimaryKeyConstraint", kUnit, __LINE__);
}

PrimaryKeyConstraint* TableConstraint::GetAsPrimaryKeyConstraint() {
    ThrowSEInvalidOperation("GetAsPrimaryKeyConstraint", kUnit, __LINE__);
}

const UniqueConstraint* TableConstraint::GetAsUniqueConstraint() const {
    ThrowSEInvalidOperation("GetAsUniqueConstraint", kUnit, __LINE__);
}

UniqueConstraint* TableConstraint::GetAsUniqueConstraint() {
    ThrowSEInvalidOperation("GetAsUniqueConstraint", kUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
