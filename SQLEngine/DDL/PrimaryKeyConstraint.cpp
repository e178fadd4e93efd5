#include "SQLEngine/DDL/PrimaryKeyConstraint.h"

#include <utility>

namespace Orvex::SQLEngine {

PrimaryKeyConstraint::PrimaryKeyConstraint(std::vector<uint16_t> columns)
    : TableConstraint(AE_PRIMARY_KEY_CONSTRAINT), m_columns(std::move(columns)) {}

PrimaryKeyConstraint* PrimaryKeyConstraint::Clone() const {
    return new PrimaryKeyConstraint(*this);
}

const PrimaryKeyConstraint* PrimaryKeyConstraint::GetAsPrimaryKeyConstraint() const {
    return this;
}

PrimaryKeyConstraint* PrimaryKeyConstraint::GetAsPrimaryKeyConstraint() {
    return this;
}

}  // namespace Orvex::SQLEngine
