#include "SQLEngine/Indexes/AEIndexablePredicate.h"

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kIndexablePredicateUnit = "AEIndexablePredicate.cpp";
}  // namespace

AEIndexablePredicate::AEIndexablePredicate(int32_t kind, AEBooleanExpr* conjunct, AERelationalExpr* relation,
                                           uint16_t column)
    : m_kind(kind), m_relation(relation), m_column(column) {
    if (conjunct == nullptr) {
        ThrowSEInvalidArgument(kIndexablePredicateUnit, __LINE__);
    }
    CheckColumn(relation, column);
    m_conjuncts.push_back(conjunct);
}

AEIndexablePredicate::AEIndexablePredicate(int32_t kind, const std::vector<AEBooleanExpr*>& conjuncts,
                                           AERelationalExpr* relation, uint16_t column)
    : m_kind(kind), m_relation(relation), m_column(column) {
    CheckColumn(relation, column);
    m_conjuncts.reserve(conjuncts.size());
    for (AEBooleanExpr* conjunct : conjuncts) {
        if (conjunct == nullptr) {
            ThrowSEInvalidArgument(kIndexablePredicateUnit, __LINE__);
        }
        m_conjuncts.push_back(conjunct);
    }
}

AEIndexablePredicate::~AEIndexablePredicate() = default;

AEEqualityPredicate* AEIndexablePredicate::GetAsEqualityPredicate() {
    ThrowSEInvalidOperation("GetAsEqualityPredicate", kIndexablePredicateUnit, __LINE__);
}

AERangePredicate* AEIndexablePredicate::GetAsRangePredicate() {
    ThrowSEInvalidOperation("GetAsRangePredicate", kIndexablePredicateUnit, __LINE__);
}

void AEIndexablePredicate::CheckColumn(AERelationalExpr* relation, uint16_t column) {
    if (relation == nullptr || column >= relation->GetColumnCount()) {
        ThrowSEInvalidArgument(kIndexablePredicateUnit, __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
