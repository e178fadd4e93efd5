#include "SQLEngine/AETree/Value/AEValueSubQuery.h"

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAEValueSubQueryUnit = "AETree\\Value\\AEValueSubQuery";
}  // namespace

AEValueSubQuery::AEValueSubQuery(Support::AutoPtr<AERelationalExpr> subquery, bool correlated)
    : AEUnaryExprT(std::move(subquery)), m_correlated(correlated) {
    if (GetOperand()->GetColumnCount() == 0) {
        ThrowSEInvalidArgument(kAEValueSubQueryUnit, __LINE__);
    }
    TakeFirstColumnType();
}

AEValueSubQuery::AEValueSubQuery(const AEValueSubQuery& other) = default;

AEValueSubQuery::~AEValueSubQuery() = default;

// A parameter the binding retyped below retypes the subquery's column, and the value with it.
bool AEValueSubQuery::UpdateMetadata(DSIExtDataEngineContext*) {
    const Support::SqlTypeMetadata before = *GetMetadata();
    TakeFirstColumnType();
    return !AEMetadataUtils::IsSameType(before, *GetMetadata());
}

void AEValueSubQuery::TakeFirstColumnType() {
    DSI::IColumn* first = GetOperand()->GetColumn(0);
    SetMetadata(*first->GetMetadata());
    DSI::DSIColumnMetadata* own = GetOwnColumnMetadata();
    own->m_length = first->GetColumnSize();
    own->m_nullable = first->IsNullable();
    own->m_collatingCoercibility = first->GetCollatingCoercibility();
    if (DSI::DSICollation* collation = first->GetCollatingSequence()) {
        own->m_collation = *collation;
    }
}

void AEValueSubQuery::Accept(AENodeVisitor& visitor) {
    visitor.VisitValueSubQuery(this);
}

AEValueSubQuery* AEValueSubQuery::Clone() const {
    return new AEValueSubQuery(*this);
}

AENodeType AEValueSubQuery::GetNodeType() const {
    return AE_NT_VALUE_SUBQUERY;
}

Support::orvex_wstring AEValueSubQuery::GetLogString() const {
    return Support::orvex_wstring(u"AEValueSubQuery");
}

}  // namespace Orvex::SQLEngine
