#include "Driver/SQLizer/SOSQLizerRelationPolicy.h"

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/SQLizer/SQLizerOptions.h"
#include "Driver/SQLizer/SQLizerScope.h"
#include "Driver/SQLizer/SQLizerScopeTracker.h"
#include "Driver/SQLizer/SQLizerSyntheticScope.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex::SparkODBC {

using SQLEngine::AEAggregate;
using SQLEngine::AEBooleanExpr;
using SQLEngine::AEComparison;
using SQLEngine::AEJoin;
using SQLEngine::AENode;
using SQLEngine::AEProject;
using SQLEngine::AEProxyColumn;
using SQLEngine::AERelationalExpr;
using SQLEngine::AESetOperation;
using SQLEngine::AEUnion;
using SQLEngine::AEValueExpr;
using SQLEngine::AEValueList;

namespace {

bool IsPolicyNodeOfType(const AENode* node, int32_t type) {
    return node != nullptr && node->GetNodeType() == type;
}

bool PolicyIsSetOperation(const AENode* node) {
    return dynamic_cast<const AESetOperation*>(node) != nullptr;
}

// Only equalities joined by AND and OR can stay in ON on these servers.
bool IsPolicyEquiJoinCondition(const AENode* condition) {
    switch (condition->GetNodeType()) {
    case SQLEngine::AE_NT_AND:
    case SQLEngine::AE_NT_OR:
        // A long chain of conditions is a deep tree: it continues on a fresh stack now and then.
        return SQLEngine::AEStackExtender::Run([condition] {
            return IsPolicyEquiJoinCondition(condition->GetChild(0)) &&
                   IsPolicyEquiJoinCondition(condition->GetChild(1));
        });
    case SQLEngine::AE_NT_COMPARISON:
        return const_cast<AENode*>(condition)->GetAsBooleanExpr()->GetAsComparison()->GetComparisonOp() == 0;
    default:
        return false;
    }
}

// A select item stripped of its alias and of the proxies that stand for it.
const AENode* PolicySelectedValue(const AENode* item) {
    while (true) {
        if (IsPolicyNodeOfType(item, SQLEngine::AE_NT_RENAME)) {
            item = item->GetChild(0);
        } else if (IsPolicyNodeOfType(item, SQLEngine::AE_NT_PROXY_COLUMN)) {
            const AEValueExpr* expression =
                const_cast<AENode*>(item)->GetAsValueExpr()->GetAsProxyColumn()->GetExpression();
            if (expression == nullptr) {
                return item;
            }
            item = expression;
        } else {
            return item;
        }
    }
}

// Grouping expression i is the aggregation's output column i: an item selects it when it is that
// column (a proxy onto it) or the same expression.
bool IsPolicyGroupingKeySelected(AEAggregate* aggregate, uint64_t position, const AEValueList* selectList) {
    const AENode* grouping = aggregate->GetGroupingList()->GetChild(position);
    const AENode* output = position < aggregate->GetAggregationList()->GetNumChildren()
                               ? aggregate->GetAggregationList()->GetChild(position)
                               : nullptr;
    for (uint64_t i = 0; i < selectList->GetNumChildren(); ++i) {
        const AENode* item = selectList->GetChild(i);
        if (IsPolicyNodeOfType(item, SQLEngine::AE_NT_RENAME)) {
            item = item->GetChild(0);
        }
        if (IsPolicyNodeOfType(item, SQLEngine::AE_NT_PROXY_COLUMN)) {
            const AEProxyColumn* proxy = const_cast<AENode*>(item)->GetAsValueExpr()->GetAsProxyColumn();
            if (proxy->GetRelationalExpr() == aggregate && proxy->GetColumnNum() == position) {
                return true;
            }
        }
        const AENode* value = PolicySelectedValue(item);
        if (value == grouping || value == output || value->IsEqual(grouping)) {
            return true;
        }
    }
    return false;
}

// DISTINCT over a grouped block may be left out only when the grouping keys are all selected, because
// only then are the rows distinct already.
bool PolicyNeedsDistinctOverGroups(AENode* project) {
    AENode* source = project->GetChild(0);
    if (IsPolicyNodeOfType(source, SQLEngine::AE_NT_SELECT)) {
        source = source->GetChild(0);
    }
    if (!IsPolicyNodeOfType(source, SQLEngine::AE_NT_AGGREGATE)) {
        return false;
    }
    AEAggregate* aggregate = source->GetAsRelationalExpr()->GetAsAggregate();
    if (!aggregate->HasGroupingList()) {
        return false;
    }
    const AEValueList* selectList = project->GetAsRelationalExpr()->GetAsProject()->GetProjectionList();
    for (uint64_t i = 0; i < aggregate->GetGroupingList()->GetNumChildren(); ++i) {
        if (!IsPolicyGroupingKeySelected(aggregate, i, selectList)) {
            return true;
        }
    }
    return false;
}

bool IsPolicyJoinOrProduct(const AENode* node) {
    return IsPolicyNodeOfType(node, SQLEngine::AE_NT_JOIN) ||
           IsPolicyNodeOfType(node, SQLEngine::AE_NT_CROSS_JOIN);
}

// A sort shows fewer columns than its operand gives when it orders by keys that are not selected.
bool IsPolicyHidingSortKeys(AENode* node) {
    const int32_t type = node->GetNodeType();
    if (type != SQLEngine::AE_NT_SORT && type != SQLEngine::AE_NT_TOP_N_SORT) {
        return false;
    }
    AERelationalExpr* sort = node->GetAsRelationalExpr();
    return sort->GetColumnCount() < node->GetChild(0)->GetAsRelationalExpr()->GetColumnCount();
}

bool IsPolicyDeferredJoin(AENode* node) {
    AEJoin* join = node->GetAsRelationalExpr()->GetAsJoin();
    return join->GetJoinType() == SQLEngine::AE_INNER_JOIN && join->GetJoinCond() != nullptr &&
           !IsPolicyEquiJoinCondition(join->GetJoinCond());
}

}  // namespace

// An inner join whose condition goes to WHERE, written in one block with the joins and products above
// it: when an outer join stands over it in that block, WHERE would filter the outer join's NULL-extended
// rows too. Such a join keeps its condition in a derived table of its own. A derived table above ends
// the block, and writes the conditions inside it in its own WHERE, over its own join.
bool SOSQLizerRelationPolicy::IsPolicyDeferredBelowOuterJoin(AENode* node) const {
    if (!IsPolicyDeferredJoin(node)) {
        return false;
    }
    for (AENode* ancestor = node->GetParent(); IsPolicyJoinOrProduct(ancestor);
         ancestor = ancestor->GetParent()) {
        if (ancestor->GetNodeType() == SQLEngine::AE_NT_JOIN &&
            ancestor->GetAsRelationalExpr()->GetAsJoin()->GetJoinType() != SQLEngine::AE_INNER_JOIN) {
            return true;
        }
        if (GetScopeTracker()->IsSynthetic(ancestor)) {
            return false;
        }
    }
    return false;
}

SOSQLizerRelationPolicy::SOSQLizerRelationPolicy(const SOConnectionSettings* settings, bool isResultInserted)
    : m_settings(settings), m_isResultInserted(isResultInserted) {}

SOSQLizerRelationPolicy::~SOSQLizerRelationPolicy() = default;

void SOSQLizerRelationPolicy::BeforeScopeAssignment(AENode* node) {
    const uint16_t major = m_settings->m_hiveMajorVersion;
    const uint16_t minor = m_settings->m_hiveMinorVersion;
    AENode* parent = node->GetParent();
    switch (node->GetNodeType()) {
    case SQLEngine::AE_NT_UNION: {
        const bool isAll = node->GetAsRelationalExpr()->GetAsUnion()->IsAllOptPresent();
        const bool knowsUnionDistinct = major > 1 || (major == 1 && minor > 1);
        if (!isAll && !knowsUnionDistinct) {
            GetScopeTracker()->MarkSynthetic(node);
        }
        const bool isStatementUnion = IsPolicyNodeOfType(parent, SQLEngine::AE_NT_QUERY) ||
                                      IsPolicyNodeOfType(parent, SQLEngine::AE_NT_INSERT);
        if (isStatementUnion && major == 0 && minor <= 12) {
            GetScopeTracker()->MarkSynthetic(node);
        }
        break;
    }
    case SQLEngine::AE_NT_TOP:
    case SQLEngine::AE_NT_TOP_N_SORT:
    case SQLEngine::AE_NT_SORT:
        // A branch's LIMIT would end the whole set operation: a limited branch is a derived table.
        // A sort key the query does not select is written as a select item. Only the statement's own
        // result may keep it, as its reader takes the leading columns in the sorted order; anywhere
        // else a derived table selects the query's own columns from it, so that IN, a scalar subquery
        // or an INSERT gets no more.
        if ((parent != nullptr && PolicyIsSetOperation(parent) &&
             node->GetNodeType() != SQLEngine::AE_NT_SORT) ||
            (IsPolicyHidingSortKeys(node) &&
             (m_isResultInserted || !IsPolicyNodeOfType(parent, SQLEngine::AE_NT_QUERY)))) {
            GetScopeTracker()->MarkSynthetic(node);
        }
        break;
    case SQLEngine::AE_NT_JOIN:
    case SQLEngine::AE_NT_CROSS_JOIN:
        // A join or product on the left of a join or a product is written in a row with it, as the
        // server reads joins from the left: only one on the right needs a block of its own, or the
        // server would join its left operand to all that stands before it (an outer join inside it
        // would then keep or extend rows it must not). A chain of joins then stays one block, its text
        // linear in its length.
        if ((IsPolicyJoinOrProduct(parent) && parent->GetChild(1) == node) ||
            (node->GetNodeType() == SQLEngine::AE_NT_JOIN && IsPolicyDeferredBelowOuterJoin(node))) {
            GetScopeTracker()->MarkSynthetic(node);
        }
        break;
    case SQLEngine::AE_NT_SELECT:
        // A filter writes its WHERE after its source, which only a block of its own can take
        // between two join operands.
        if (IsPolicyNodeOfType(parent, SQLEngine::AE_NT_JOIN) ||
            IsPolicyNodeOfType(parent, SQLEngine::AE_NT_CROSS_JOIN)) {
            GetScopeTracker()->MarkSynthetic(node);
        }
        break;
    case SQLEngine::AE_NT_PROJECT:
        if (IsPolicyNodeOfType(parent, SQLEngine::AE_NT_DISTINCT) && PolicyNeedsDistinctOverGroups(node)) {
            GetScopeTracker()->MarkSynthetic(node);
        }
        break;
    default:
        break;
    }
}

void SOSQLizerRelationPolicy::AfterScopeAssignment(AENode* node, SQLizerScope* scope) {
    if (node->GetNodeType() != SQLEngine::AE_NT_JOIN) {
        return;
    }
    if (IsPolicyDeferredJoin(node)) {
        scope->AddDeferredJoin(node);
    }
}

// The union's own ALL flag is left alone: the tree is generated again for every parameter set, and
// each run must decide the same way.
void SOSQLizerRelationPolicy::OnScopeExit(SQLizerScope* scope) {
    if (scope->HasDistinct() && scope->HasGroupBy()) {
        scope->AddOption(SQLIZER_OPT_NO_DISTINCT);
    }
    if (scope->IsSynthetic()) {
        auto* synthetic = static_cast<SQLizerSyntheticScope*>(scope);
        AENode* node = synthetic->GetNode();
        if (IsPolicyNodeOfType(node, SQLEngine::AE_NT_UNION) &&
            !node->GetAsRelationalExpr()->GetAsUnion()->IsAllOptPresent()) {
            synthetic->SetWriteDistinct();
        }
    }
}

}  // namespace Orvex::SparkODBC
