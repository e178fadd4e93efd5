#include "SQLEngine/ETree/Boolean/ETScreeningPredicate.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETScreeningPredicateUnit = "ETree\\Boolean\\ETScreeningPredicate";

}  // namespace

ETScreeningPredicate::ETScreeningPredicate(Support::AutoPtr<ETBooleanExpr> condition)
    : m_condition(std::move(condition)) {
    if (!m_condition) {
        ThrowSEInvalidArgument(kETScreeningPredicateUnit, __LINE__);
    }
    SetInvalidated(true);
}

ETScreeningPredicate::~ETScreeningPredicate() = default;

}  // namespace Orvex::SQLEngine
