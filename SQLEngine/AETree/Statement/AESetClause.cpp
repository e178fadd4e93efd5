#include "SQLEngine/AETree/Statement/AESetClause.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::SqlTypeMetadata;

namespace {

// The comparison kind of the type tables: an assignment widens the way a comparison does.
constexpr int32_t kSetClauseComparisonKind = 4;

bool IsSetClauseNumeric(const SqlTypeMetadata& type) {
    return type.IsApproximateNumeric() || type.IsExactNumeric() || type.IsInteger();
}

}  // namespace

AESetClause::AESetClause(Support::SharedPtr<AEColumn> column, Support::SharedPtr<AEValueExpr> value)
    : AESetClauseBase(std::move(column), std::move(value)) {
    AEValueExpr* newValue = GetRightOperand();
    if (newValue->GetNodeType() != AE_NT_LITERAL) {
        return;
    }
    const SqlTypeMetadata& target = *GetLeftOperand()->GetMetadata();
    AELiteral* literal = newValue->GetAsLiteral();
    const SqlTypeMetadata& literalType = *literal->GetMetadata();
    if (literalType.GetSqlType() == target.GetSqlType() || !IsSetClauseNumeric(target) ||
        !IsSetClauseNumeric(literalType)) {
        return;
    }
    literal->UpdateSqlType(target.IsExactNumeric() ? target.GetSqlType()
                                                   : AESqlTypesLookupTable::GetResultType(
                                                         kSetClauseComparisonKind, target, literalType));
}

AESetClause::AESetClause(const AESetClause& other) : AESetClauseBase(other), SERefCountedT<AESetClause>() {}

void AESetClause::Accept(AENodeVisitor& visitor) {
    visitor.VisitSetClause(this);
}

AESetClause* AESetClause::Clone() const {
    return new AESetClause(*this);
}

AENodeType AESetClause::GetNodeType() const {
    return AE_NT_SET_CLAUSE;
}

Support::orvex_wstring AESetClause::GetLogString() const {
    return Support::orvex_wstring(u"AESetClause");
}

void AESetClause::Validate() {
    AEUtils::CheckAssignable(*GetRightOperand(), GetLeftOperand()->GetMetadata()->GetSqlType());
    AESetClauseBase::Validate();
}

const AESetClause* AESetClause::GetAsSetClause() const {
    return this;
}

AESetClause* AESetClause::GetAsSetClause() {
    return this;
}

}  // namespace Orvex::SQLEngine
