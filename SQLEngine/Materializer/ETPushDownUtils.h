// ETPushDownUtils: the materializer's push-down functions: splitting a condition into offered
// conjuncts, passing them on, translating them through a derived table, and copying what no node below
// took.
#pragma once

#include <set>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
class ColumnsView;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AENode;
class AERelationalExpr;
class AESubQuery;
class AEValueExpr;
class AEValueList;
class DSIExtExecutorContext;
class ETPushDownContainer;
class IPushDownContainer;
class IPushDownFilter;

using PushDownFilterList = std::vector<Support::AutoPtr<IPushDownFilter>>;

namespace ETMaterializerUtils {

// Appends one filter per top-level conjunct, left to right; OR, NOT and predicates stay whole.
void CreatePushDownFilters(AEBooleanExpr* condition, PushDownFilterList& out_filters);

// Every filter of the parent (none without one), in order; the sort stays behind.
void PassFiltersThrough(IPushDownContainer* parent, ETPushDownContainer& container);

// Offers the parent's filters to the derived table's query: a filter on the derived table's
// columns is rewritten over its select list (the wrappers land in out_wrappers, which must outlive
// the container), any other passes unchanged. Nothing passes a UNION, a TOP or a TOP N with sort:
// below a TOP a filter would pick the first n matching rows instead of the matching ones among the
// first n. The parent's sort is offered in every case.
void PushDownThroughSubquery(DSIExtExecutorContext* context, AESubQuery* subquery, IPushDownContainer* parent,
                             ETPushDownContainer& container, PushDownFilterList& out_wrappers);

// A filter over a copy of the filter's condition whose columns of the subquery are replaced by
// copies of their select-list entries; taking it marks the source filter. The replaced columns
// are kept by the statement being materialized.
Support::AutoPtr<IPushDownFilter> TranslateFilter(DSIExtExecutorContext* context, AESubQuery* subquery,
                                                  AEValueList* projection, IPushDownFilter* filter);

// A copy of the condition without the conjuncts whose filters in the container were taken; null
// when nothing is left.
Support::AutoPtr<AEBooleanExpr> RemovePushedConjuncts(AEBooleanExpr* condition,
                                                      IPushDownContainer& container);

// A copy of the condition without the listed conjuncts, its ANDs nested as before; null for a null
// condition or when nothing is left.
Support::AutoPtr<AEBooleanExpr> CopyConditionWithout(AEBooleanExpr* condition,
                                                     const std::set<AEBooleanExpr*>& conjuncts);

// A deep copy whose column references to relations inside the copied expression name the copies;
// references to relations outside it are left as they are.
Support::AutoPtr<AENode> CloneExpr(const AENode* expression);
Support::AutoPtr<AEBooleanExpr> CloneBooleanExpr(const AEBooleanExpr* expression);
Support::SharedPtr<AEValueExpr> CloneValueExpr(const AEValueExpr* expression);

// Hands what remains of a condition, once materialized, to the statement being materialized, which
// keeps it as long as the execution nodes built from it; without a statement, "LogicError".
void RetainCondition(DSIExtExecutorContext* context, Support::AutoPtr<AEBooleanExpr> condition);

// A view of every output column of the node, in order, for the nodes that copy its rows.
Support::AutoPtr<DSI::ColumnsView> GetAllColumnsView(AERelationalExpr* node);

// Whether a column or proxy column in the expression reads the relation.
bool ExprReferencesRelation(AENode* expression, const AERelationalExpr* relation);
// Whether a column or proxy column in the expression reads one of the relations.
bool ExprReferencesAnyRelation(AENode* expression, const std::set<AERelationalExpr*>& relations);
}  // namespace ETMaterializerUtils

}  // namespace Orvex::SQLEngine
