#include "SQLEngine/DDL/UniqueConstraint.h"

#include <utility>

namespace Orvex::SQLEngine {

UniqueConstraint::UniqueConstraint(std::vector<uint16_t> columns)
    : TableConstraint(AE_UNIQUE_CONSTRAINT), m_columns(std::move(columns)) {}

UniqueConstraint* UniqueConstraint::Clone() const {
    return new UniqueConstraint(*this);
}

const UniqueConstraint* UniqueConstraint::GetAsUniqueConstraint() const {
    return this;
}

UniqueConstraint* UniqueConstraint::GetAsUniqueConstraint() {
    return this;
}

}  // namespace Orvex::SQLEngine
