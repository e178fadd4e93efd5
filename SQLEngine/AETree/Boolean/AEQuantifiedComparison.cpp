#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"

#include <utility>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAEQuantifiedComparisonUnit = "AETree\\Boolean\\AEQuantifiedComparison";
}  // namespace

AEQuantifiedComparison::AEQuantifiedComparison(DSIExtDataEngineContext* context, int32_t comparisonOp,
                                               int32_t quantifier, Support::AutoPtr<AEValueList> left,
                                               Support::AutoPtr<AERelationalExpr> subquery)
    : AEQuantifiedComparisonBase(std::move(left), std::move(subquery)),
      m_comparisonOp(comparisonOp),
      m_quantifier(quantifier) {
    InitializeMetadata(context);
}

AEQuantifiedComparison::AEQuantifiedComparison(const AEQuantifiedComparison& other) = default;

void AEQuantifiedComparison::Accept(AENodeVisitor& visitor) {
    visitor.VisitQuantifiedComparison(this);
}

AEQuantifiedComparison* AEQuantifiedComparison::Clone() const {
    return new AEQuantifiedComparison(*this);
}

AENodeType AEQuantifiedComparison::GetNodeType() const {
    return AE_NT_QUANTIFIED_COMPARISON;
}

Support::orvex_wstring AEQuantifiedComparison::GetLogString() const {
    return Support::orvex_wstring(u"AEQuantifiedComparison: ") +
           AEComparison::GetOperatorName(m_comparisonOp, kAEQuantifiedComparisonUnit);
}

void AEQuantifiedComparison::UpdateMetadata(DSIExtDataEngineContext* context) {
    InitializeMetadata(context);
}

bool AEQuantifiedComparison::IsPredicate() const {
    return true;
}

const AEQuantifiedComparison* AEQuantifiedComparison::GetAsQuantifiedComparison() const {
    return this;
}

AEQuantifiedComparison* AEQuantifiedComparison::GetAsQuantifiedComparison() {
    return this;
}

// The subquery's columns play the part of IN's values; the handler is asked about the first one.
void AEQuantifiedComparison::InitializeMetadata(DSIExtDataEngineContext* context) {
    AEValueExpr& left = *GetLeftOperand()->GetValue(0);
    AERelationalExpr* relation = GetRightOperand()->GetChild(0)->GetAsRelationalExpr();
    const uint16_t count = relation->GetColumnCount();
    if (count == 0) {
        ThrowAEInvalidAet(kAEQuantifiedComparisonUnit, __LINE__);
    }
    std::vector<DSI::IColumn*> columns(count);
    for (uint16_t i = 0; i < count; ++i) {
        columns[i] = relation->GetColumn(i);
    }
    DSI::DSIColumnMetadata working(*columns[0]->GetColumnMetadata());
    ICoercionHandler& handler = CoercionHandlerOf(context);
    Support::AutoPtr<Support::SqlTypeMetadata> type = handler.CoerceComparisonType(
        *left.GetMetadata(), *columns[0]->GetMetadata(), left.GetColumnSize(), columns[0]->GetColumnSize());
    if (!type) {
        type = AEMetadataUtils::GetItemsComparisonMetadata(left, columns, working);
    }
    InstallCoercion(handler, std::move(type), *left.GetColumnMetadata(), working);
}

}  // namespace Orvex::SQLEngine
