#include "SQLEngine/Materializer/ETPushDownUtils.h"

#include <cstdint>
#include <map>
#include <utility>

#include "DSI/ColumnsView.h"
#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Materializer/ETPushDownFilter.h"
#include "SQLEngine/Materializer/IPushDownFilter.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kPushDownUtilsUnit = "Materializer\\ETMaterializerUtils";

// A conjunct rewritten on its way into a derived table: owns the rewritten copy and marks the
// conjunct it came from when a node below takes it.
class PushDownFilterWrapper : public IPushDownFilter {
public:
    PushDownFilterWrapper(IPushDownFilter* source, Support::AutoPtr<AEBooleanExpr> condition)
        : m_source(source), m_condition(std::move(condition)) {}

    AEBooleanExpr* GetCondition() const override { return m_condition.get(); }
    void SetPushedDown() override { m_source->SetPushedDown(); }
    bool IsPushedDown() const override { return m_source->IsPushedDown(); }

private:
    IPushDownFilter* m_source;
    Support::AutoPtr<AEBooleanExpr> m_condition;
};

// The relation a column or proxy column reads; null for any other node.
AERelationalExpr* PushDownReadRelation(AENode* node) {
    if (node->GetNodeType() == AE_NT_COLUMN) {
        return node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
    }
    if (node->GetNodeType() == AE_NT_PROXY_COLUMN) {
        AEQueryOperation* relation = node->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr();
        if (relation != nullptr && relation->IsRelationalExpr()) {
            return relation->GetAsRelationalExpr();
        }
    }
    return nullptr;
}

template <class Test>
bool PushDownAnyReadRelation(AENode* expression, Test test) {
    for (AETreeWalker walker(expression); walker.HasMore();) {
        AERelationalExpr* relation = PushDownReadRelation(walker.GetNext());
        if (relation != nullptr && test(relation)) {
            return true;
        }
    }
    return false;
}

// The relational node below a derived table that decides what may pass: DISTINCT and ORDER BY
// change neither which rows there are nor their columns, so filters pass them.
AERelationalExpr* PushDownTarget(AERelationalExpr* operand) {
    while (operand->GetNodeType() == AE_NT_DISTINCT || operand->GetNodeType() == AE_NT_SORT) {
        operand = operand->GetAsUnaryRelationalExpr()->GetOperand();
    }
    switch (operand->GetNodeType()) {
    case AE_NT_PROJECT:
    case AE_NT_UNION:
    case AE_NT_TOP:
    case AE_NT_TOP_N_SORT:
        return operand;
    default:
        ThrowSEInvalidOperation("PushDownThroughSubquery", kPushDownUtilsUnit, __LINE__);
    }
}

// A column's or proxy column's execution node, set before the copy was made.
void CopyExecutionSource(const AENode& original, AENode& copy) {
    if (copy.GetNodeType() == AE_NT_COLUMN) {
        AEColumn* column = copy.GetAsValueExpr()->GetAsColumn();
        if (column->GetSourceRelation() == nullptr) {
            column->SetSourceRelation(original.GetAsValueExpr()->GetAsColumn()->GetSourceRelation());
        }
    } else if (copy.GetNodeType() == AE_NT_PROXY_COLUMN) {
        AEProxyColumn* proxy = copy.GetAsValueExpr()->GetAsProxyColumn();
        if (proxy->GetETRelationalExpr() == nullptr) {
            proxy->SetETRelationalExpr(original.GetAsValueExpr()->GetAsProxyColumn()->GetETRelationalExpr());
        }
    }
}

}  // namespace

void ETMaterializerUtils::CreatePushDownFilters(AEBooleanExpr* condition, PushDownFilterList& out_filters) {
    // An explicit stack: a WHERE of thousands of ANDs must not run the stack out.
    std::vector<AEBooleanExpr*> pending{condition};
    while (!pending.empty()) {
        AEBooleanExpr* node = pending.back();
        pending.pop_back();
        if (node->GetNodeType() == AE_NT_AND) {
            AEAnd* conjunction = node->GetAsAnd();
            pending.push_back(conjunction->GetRightOperand());
            pending.push_back(conjunction->GetLeftOperand());
        } else {
            out_filters.emplace_back(new ETPushDownFilter(node));
        }
    }
}

void ETMaterializerUtils::PassFiltersThrough(IPushDownContainer* parent, ETPushDownContainer& container) {
    if (parent == nullptr) {
        return;
    }
    for (IPushDownFilter* filter : parent->GetFilters()) {
        container.AddFilter(filter);
    }
}

void ETMaterializerUtils::PushDownThroughSubquery(DSIExtExecutorContext* context, AESubQuery* subquery,
                                                  IPushDownContainer* parent, ETPushDownContainer& container,
                                                  PushDownFilterList& out_wrappers) {
    if (parent == nullptr) {
        return;
    }
    AERelationalExpr* target = PushDownTarget(subquery->GetOperand());
    if (target->GetNodeType() == AE_NT_PROJECT) {
        AEValueList* projection = target->GetAsProject()->GetProjectionList();
        for (IPushDownFilter* filter : parent->GetFilters()) {
            if (ExprReferencesRelation(filter->GetCondition(), subquery)) {
                out_wrappers.push_back(TranslateFilter(context, subquery, projection, filter));
                container.AddFilter(out_wrappers.back().get());
            } else {
                container.AddFilter(filter);
            }
        }
    }
    if (parent->GetSort() != nullptr) {
        container.SetSort(parent->GetSort());
    }
}

Support::AutoPtr<IPushDownFilter> ETMaterializerUtils::TranslateFilter(DSIExtExecutorContext* context,
                                                                       AESubQuery* subquery,
                                                                       AEValueList* projection,
                                                                       IPushDownFilter* filter) {
    if (context == nullptr || context->GetStatement() == nullptr || projection == nullptr) {
        ThrowSEInvalidArgument(kPushDownUtilsUnit, __LINE__);
    }
    Support::AutoPtr<AEBooleanExpr> copy = CloneBooleanExpr(filter->GetCondition());
    // Collected first: replacing while walking would walk into the replacements.
    std::vector<AEColumn*> columns;
    for (AETreeWalker walker(copy.get()); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_COLUMN && PushDownReadRelation(node) == subquery) {
            columns.push_back(node->GetAsValueExpr()->GetAsColumn());
        }
    }
    for (AEColumn* column : columns) {
        if (column->GetColumnNum() >= projection->GetNumChildren()) {
            ThrowSELogicError(kPushDownUtilsUnit, __LINE__);
        }
        Support::SharedPtr<AEValueExpr> replaced = AETreeManipulator::ReplaceValueExpr(
            column, CloneValueExpr(projection->GetValue(column->GetColumnNum())));
        context->GetStatement()->RetainValueExpr(std::move(replaced));
    }
    return Support::AutoPtr<IPushDownFilter>(new PushDownFilterWrapper(filter, std::move(copy)));
}

Support::AutoPtr<AEBooleanExpr> ETMaterializerUtils::RemovePushedConjuncts(AEBooleanExpr* condition,
                                                                           IPushDownContainer& container) {
    std::set<AEBooleanExpr*> pushed;
    for (IPushDownFilter* filter : container.GetFilters()) {
        if (filter->IsPushedDown()) {
            pushed.insert(filter->GetCondition());
        }
    }
    return CopyConditionWithout(condition, pushed);
}

Support::AutoPtr<AEBooleanExpr> ETMaterializerUtils::CopyConditionWithout(
    AEBooleanExpr* condition, const std::set<AEBooleanExpr*>& conjuncts) {
    if (condition == nullptr) {
        return nullptr;
    }
    // A post-order walk over the ANDs with explicit stacks, so that a long AND chain needs no deep
    // recursion; each AND leaves the copy of what remains of it on the result stack.
    struct Step {
        AEBooleanExpr* node;
        bool combine;
    };
    std::vector<Step> pending{{condition, false}};
    std::vector<Support::AutoPtr<AEBooleanExpr>> results;
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        if (step.combine) {
            Support::AutoPtr<AEBooleanExpr> right = std::move(results.back());
            results.pop_back();
            Support::AutoPtr<AEBooleanExpr>& left = results.back();
            if (left == nullptr) {
                left = std::move(right);
            } else if (right != nullptr) {
                left.reset(new AEAnd(std::move(left), std::move(right)));
            }
        } else if (step.node->GetNodeType() == AE_NT_AND) {
            AEAnd* conjunction = step.node->GetAsAnd();
            pending.push_back({step.node, true});
            pending.push_back({conjunction->GetRightOperand(), false});
            pending.push_back({conjunction->GetLeftOperand(), false});
        } else if (conjuncts.count(step.node) != 0) {
            results.emplace_back();
        } else {
            results.push_back(CloneBooleanExpr(step.node));
        }
    }
    return std::move(results.back());
}

Support::AutoPtr<AENode> ETMaterializerUtils::CloneExpr(const AENode* expression) {
    if (expression == nullptr) {
        ThrowSEInvalidArgument(kPushDownUtilsUnit, __LINE__);
    }
    Support::AutoPtr<AENode> copy(expression->Clone());
    std::map<const AERelationalExpr*, AERelationalExpr*> copies;
    // The copy has the original's shape: both are walked side by side, so that a copied column reads
    // the execution node its original was pointed at (a join, an indexed input) rather than its table's.
    AETreeWalker originals(const_cast<AENode*>(expression));
    for (AETreeWalker walker(copy.get()); walker.HasMore();) {
        AENode* node = walker.GetNext();
        const AENode* original = originals.HasMore() ? originals.GetNext() : nullptr;
        if (original != nullptr && original->GetNodeType() == node->GetNodeType()) {
            CopyExecutionSource(*original, *node);
        }
        if (node->IsRelationalExpr()) {
            AERelationalExpr* relation = node->GetAsRelationalExpr();
            if (relation->GetCopySource() != nullptr) {
                copies[relation->GetCopySource()] = relation;
            }
        }
    }
    if (copies.empty()) {
        return copy;
    }
    for (AETreeWalker walker(copy.get()); walker.HasMore();) {
        AENode* node = walker.GetNext();
        AERelationalExpr* relation = PushDownReadRelation(node);
        const auto found = relation == nullptr ? copies.end() : copies.find(relation);
        if (found == copies.end()) {
            continue;
        }
        if (node->GetNodeType() == AE_NT_COLUMN) {
            node->GetAsValueExpr()->GetAsColumn()->SetNamedRelationalExpr(
                found->second->GetAsNamedRelationalExpr());
        } else {
            node->GetAsValueExpr()->GetAsProxyColumn()->SetRelationalExpr(found->second);
        }
    }
    return copy;
}

Support::AutoPtr<AEBooleanExpr> ETMaterializerUtils::CloneBooleanExpr(const AEBooleanExpr* expression) {
    Support::AutoPtr<AENode> copy = CloneExpr(expression);
    Support::AutoPtr<AEBooleanExpr> result(copy->GetAsBooleanExpr());
    copy.release();
    return result;
}

Support::SharedPtr<AEValueExpr> ETMaterializerUtils::CloneValueExpr(const AEValueExpr* expression) {
    Support::AutoPtr<AENode> copy = CloneExpr(expression);
    Support::SharedPtr<AEValueExpr> result(copy->GetAsValueExpr());
    copy.release();
    return result;
}

void ETMaterializerUtils::RetainCondition(DSIExtExecutorContext* context,
                                          Support::AutoPtr<AEBooleanExpr> condition) {
    if (context == nullptr || context->GetStatement() == nullptr) {
        ThrowSELogicError(kPushDownUtilsUnit, __LINE__);
    }
    context->GetStatement()->RetainBooleanExpr(std::move(condition));
}

Support::AutoPtr<DSI::ColumnsView> ETMaterializerUtils::GetAllColumnsView(AERelationalExpr* node) {
    std::vector<uint16_t> columns(node->GetColumnCount());
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i] = static_cast<uint16_t>(i);
    }
    return Support::AutoPtr<DSI::ColumnsView>(new DSI::ColumnsView(columns, node->GetColumnsView()));
}

bool ETMaterializerUtils::ExprReferencesRelation(AENode* expression, const AERelationalExpr* relation) {
    return PushDownAnyReadRelation(expression,
                                   [relation](const AERelationalExpr* read) { return read == relation; });
}

bool ETMaterializerUtils::ExprReferencesAnyRelation(AENode* expression,
                                                    const std::set<AERelationalExpr*>& relations) {
    return PushDownAnyReadRelation(
        expression, [&relations](AERelationalExpr* read) { return relations.count(read) != 0; });
}

}  // namespace Orvex::SQLEngine
