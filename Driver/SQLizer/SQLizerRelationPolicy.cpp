#include "Driver/SQLizer/SQLizerRelationPolicy.h"

#include "Driver/SQLizer/SQLizerScope.h"
#include "Driver/SQLizer/SQLizerScopeTracker.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SparkODBC {

using SQLEngine::AENode;

SQLizerRelationPolicy::~SQLizerRelationPolicy() = default;

void SQLizerRelationPolicy::BeforeScopeAssignment(AENode*) {}
void SQLizerRelationPolicy::AfterScopeAssignment(AENode*, SQLizerScope*) {}
void SQLizerRelationPolicy::OnScopeExit(SQLizerScope*) {}

namespace {

bool IsPolicyJoinKind(const AENode* node) {
    return node != nullptr && (node->GetNodeType() == SQLEngine::AE_NT_JOIN ||
                               node->GetNodeType() == SQLEngine::AE_NT_CROSS_JOIN);
}

}  // namespace

// A join, a product or a filter on a join operand may be a block of its own over every relation under
// it, so the columns of a relation standing under any of them are read outside it through that block.
bool SQLizerRelationPolicy::IsJoinedRelationColumn(const AENode* node) const {
    if (node == nullptr || node->GetNodeType() != SQLEngine::AE_NT_COLUMN) {
        return false;
    }
    const AENode* relation =
        const_cast<AENode*>(node)->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
    const AENode* parent = relation != nullptr ? relation->GetParent() : nullptr;
    return IsPolicyJoinKind(parent) ||
           (parent != nullptr && parent->GetNodeType() == SQLEngine::AE_NT_SELECT &&
            IsPolicyJoinKind(parent->GetParent()));
}

bool SQLizerRelationPolicy::IsQualifiedJoinColumn(const AENode* node) const {
    if (!IsJoinedRelationColumn(node) || m_tracker == nullptr) {
        return false;
    }
    const AENode* relation =
        const_cast<AENode*>(node)->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
    const SQLizerScope* scope = m_tracker->GetScopeOf(relation);
    return scope != nullptr && scope->IsSynthetic();
}

}  // namespace Orvex::SparkODBC
