#include "SQLEngine/AETree/Boolean/AEComparison.h"

#include <utility>

#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAEComparisonUnit = "AETree\\Boolean\\AEComparison";
constexpr const char16_t* kOperatorNames[] = {u"EQ", u"NE", u"GT", u"GE", u"LT", u"LE"};
static_assert(sizeof(kOperatorNames) / sizeof(kOperatorNames[0]) == AE_COMPARISON_LE + 1);

}  // namespace

AEComparison::AEComparison(DSIExtDataEngineContext* context, int32_t comparisonOp,
                           Support::AutoPtr<AEValueList> left, Support::AutoPtr<AEValueList> right)
    : AEComparisonBase(std::move(left), std::move(right)), m_context(context), m_comparisonOp(comparisonOp) {
    InitializeMetadata();
}

AEComparison::AEComparison(const AEComparison& other) = default;

void AEComparison::Accept(AENodeVisitor& visitor) {
    visitor.VisitComparison(this);
}

AEComparison* AEComparison::Clone() const {
    return new AEComparison(*this);
}

AENodeType AEComparison::GetNodeType() const {
    return AE_NT_COMPARISON;
}

Support::orvex_wstring AEComparison::GetLogString() const {
    return Support::orvex_wstring(u"AEComparison: ") + GetOperatorName(m_comparisonOp, kAEComparisonUnit);
}

bool AEComparison::IsPredicate() const {
    return true;
}

const AEComparison* AEComparison::GetAsComparison() const {
    return this;
}

AEComparison* AEComparison::GetAsComparison() {
    return this;
}

void AEComparison::UpdateMetadata(DSIExtDataEngineContext*) {
    InitializeMetadata();
}

Support::orvex_wstring AEComparison::GetOperatorName(int32_t comparisonOp, const char* unit) {
    if (comparisonOp < AE_COMPARISON_EQ || comparisonOp > AE_COMPARISON_LE) {
        ThrowSEInvalidOperation("GetLogString", unit, __LINE__);
    }
    return Support::orvex_wstring(kOperatorNames[comparisonOp]);
}

// The data engine's handler decides first; its answer skips the engine's compatibility checks, but
// the attributes are derived and shown to it either way.
void AEComparison::InitializeMetadata() {
    AEValueExpr& left = *GetLeftOperand()->GetValue(0);
    AEValueExpr& right = *GetRightOperand()->GetValue(0);
    ICoercionHandler& handler = CoercionHandlerOf(m_context);
    Support::AutoPtr<Support::SqlTypeMetadata> type = handler.CoerceComparisonType(
        *left.GetMetadata(), *right.GetMetadata(), left.GetColumnSize(), right.GetColumnSize());
    if (!type) {
        type = AEMetadataUtils::GetComparisonMetadataForOperands(left, right);
    }
    // Read without making a record: a literal operand answers from its defaults.
    InstallCoercion(handler, std::move(type), left.ReadColumnMetadata(), right.ReadColumnMetadata());
}

}  // namespace Orvex::SQLEngine
