#include "SQLEngine/AETree/Boolean/AEInPredicate.h"

#include <utility>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAEInPredicateUnit = "AETree\\Boolean\\AEInPredicate";

// The values of a list, or the output columns of a subquery's relation.
std::vector<DSI::IColumn*> CollectItems(AENode& right) {
    std::vector<DSI::IColumn*> items;
    if (right.GetNodeType() == AE_NT_SUBQUERY) {
        AERelationalExpr* relation = right.GetChild(0)->GetAsRelationalExpr();
        const uint16_t count = relation->GetColumnCount();
        items.reserve(count);
        for (uint16_t i = 0; i < count; ++i) {
            items.push_back(relation->GetColumn(i));
        }
    } else if (right.GetNodeType() == AE_NT_VALUE_LIST) {
        AEValueList* values = right.GetAsValueList();
        items.reserve(values->GetNumChildren());
        for (uint64_t i = 0; i < values->GetNumChildren(); ++i) {
            items.push_back(values->GetValue(i));
        }
    }
    return items;
}

}  // namespace

AEInPredicate::AEInPredicate(DSIExtDataEngineContext* context, Support::AutoPtr<AEValueList> left,
                             Support::AutoPtr<AENode> right)
    : AEInPredicateBase(std::move(left), std::move(right)) {
    InitializeMetadata(context);
}

AEInPredicate::AEInPredicate(const AEInPredicate& other) = default;

void AEInPredicate::Accept(AENodeVisitor& visitor) {
    visitor.VisitInPredicate(this);
}

AEInPredicate* AEInPredicate::Clone() const {
    return new AEInPredicate(*this);
}

AENodeType AEInPredicate::GetNodeType() const {
    return AE_NT_IN_PREDICATE;
}

Support::orvex_wstring AEInPredicate::GetLogString() const {
    return Support::orvex_wstring(u"AEInPredicate");
}

void AEInPredicate::UpdateMetadata(DSIExtDataEngineContext* context) {
    InitializeMetadata(context);
}

bool AEInPredicate::IsPredicate() const {
    return true;
}

const AEInPredicate* AEInPredicate::GetAsInPredicate() const {
    return this;
}

AEInPredicate* AEInPredicate::GetAsInPredicate() {
    return this;
}

// The handler sees every item; its answer skips the engine's checks, but the attributes are derived
// and shown to it either way.
void AEInPredicate::InitializeMetadata(DSIExtDataEngineContext* context) {
    AEValueExpr& left = *GetLeftOperand()->GetValue(0);
    const std::vector<DSI::IColumn*> items = CollectItems(*GetRightOperand());
    if (items.empty()) {
        ThrowAEInvalidAet(kAEInPredicateUnit, __LINE__);
    }
    std::vector<const Support::SqlTypeMetadata*> types;
    std::vector<uint64_t> sizes;
    types.reserve(items.size());
    sizes.reserve(items.size());
    for (DSI::IColumn* item : items) {
        types.push_back(item->GetMetadata());
        sizes.push_back(item->GetColumnSize());
    }
    DSI::DSIColumnMetadata working(*items[0]->GetColumnMetadata());
    ICoercionHandler& handler = CoercionHandlerOf(context);
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        handler.CoerceInPredicateType(*left.GetMetadata(), types, left.GetColumnSize(), sizes);
    if (!type) {
        type = AEMetadataUtils::GetItemsComparisonMetadata(left, items, working);
    }
    InstallCoercion(handler, std::move(type), *left.GetColumnMetadata(), working);
}

}  // namespace Orvex::SQLEngine
