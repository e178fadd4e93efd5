#include "SQLEngine/Materializer/ETAggregateMaterializer.h"

#include <set>
#include <utility>
#include <vector>

#include "DSI/ColumnsView.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Relational/ETAggregation.h"
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Materializer/ETPushDownUtils.h"
#include "SQLEngine/Materializer/IPushDownContainer.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SharedPtr;

namespace {

// The container of an aggregate's input: filters offered above the aggregate apply to its groups, not
// to its input rows, so none is passed down; the relations the input depends on still reach the
// caller's container.
class AggregateInputContainer : public IPushDownContainer {
public:
    explicit AggregateInputContainer(IPushDownContainer* parent) : m_parent(parent) {}

    void AddReferencedRelation(AERelationalExpr* relation) override {
        if (relation == nullptr) {
            ThrowSEInvalidArgument(ETAggregateMaterializer::kSourceUnit, __LINE__);
        }
        if (m_relations.insert(relation).second && m_parent != nullptr) {
            m_parent->AddReferencedRelation(relation);
        }
    }
    const std::vector<IPushDownFilter*>& GetFilters() const override { return m_filters; }
    const std::vector<AESortSpec>* GetSort() const override { return nullptr; }
    const std::set<AERelationalExpr*>& GetReferencedRelations() const override { return m_relations; }

private:
    IPushDownContainer* m_parent;
    std::vector<IPushDownFilter*> m_filters;
    std::set<AERelationalExpr*> m_relations;
};

// Points every proxy column of the aggregation list at the groups: they read the current row of the
// distinct move, not the projection below the sort.
void BindProxyColumnsToGroups(AEValueList* list, ETRelationalExpr* groups) {
    for (AETreeWalker walker(list); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_PROXY_COLUMN) {
            node->GetAsValueExpr()->GetAsProxyColumn()->SetETRelationalExpr(groups);
        }
    }
}

}  // namespace

ETAggregateMaterializer::ETAggregateMaterializer(ETMaterializer* materializer, IPushDownContainer* container)
    : m_materializer(materializer), m_container(container) {
    if (materializer == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
}

AutoPtr<ETRelationalExpr> ETAggregateMaterializer::MaterializeAggregate(AEAggregate* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    SECancelFlag* cancelFlag = m_materializer->GetExecutorContext()->GetCancelFlag();
    AEValueList* aggregationList = node->GetAggregationList();
    AutoPtr<ETAggregation> aggregation;
    if (!node->HasGroupingList()) {
        AutoPtr<ETRelationalExpr> input = MaterializeInput(node->GetOperand());
        AutoPtr<ETValueList> values = m_materializer->MaterializeValueList(aggregationList);
        aggregation.reset(
            new ETAggregation(std::move(input), std::move(values), aggregationList, cancelFlag, false));
    } else {
        AutoPtr<ETDistinctMove> groups = MaterializeGroupedInput(*node);
        ETDistinctMove* groupSource = groups.get();
        BindProxyColumnsToGroups(aggregationList, groupSource);
        AutoPtr<ETValueList> values = m_materializer->MaterializeValueList(aggregationList);
        aggregation.reset(
            new ETAggregation(std::move(groups), std::move(values), aggregationList, cancelFlag, true));
        groupSource->SetRowListener(aggregation->GetDuplicatedRowListener());
    }
    node->SetETRelationalExpr(aggregation.get());
    return aggregation;
}

AutoPtr<ETDistinctMove> ETAggregateMaterializer::MaterializeGroupedInput(AEAggregate& node) {
    const auto keyCount = static_cast<uint16_t>(node.GetGroupingList()->GetNumChildren());
    AEProject* projectNode = RewrittenProjection(node, keyCount);
    if (projectNode == nullptr) {
        AutoPtr<AEValueList> projectionList =
            ExtractAggregationInputs(*node.GetAggregationList(), node.GetQueryScope());
        AutoPtr<AEProject> projection(new AEProject(node.TakeOperand(), std::move(projectionList)));
        projectNode = projection.get();
        ETMaterializerUtils::SetProxyColumnsRelation(node.GetAggregationList(), projectNode);
        node.SetOperand(std::move(projection));
    }
    AutoPtr<ETRelationalExpr> input = MaterializeInput(projectNode);

    std::vector<uint16_t> keys;
    std::vector<SortSpec> sortSpecs;
    for (uint16_t key = 0; key < keyCount; ++key) {
        keys.push_back(key);
        sortSpecs.push_back({key, 1});
    }
    DSIExtExecutorContext* context = m_materializer->GetExecutorContext();
    AutoPtr<ETRelationalExpr> sort(new ETSort(std::move(input),
                                              ETMaterializerUtils::GetAllColumnsView(projectNode), sortSpecs,
                                              context->GetCancelFlag(), *context->GetDataEngineContext()));
    return AutoPtr<ETDistinctMove>(new ETDistinctMove(
        std::move(sort), AutoPtr<DSI::ColumnsView>(new DSI::ColumnsView(keys, projectNode->GetColumnsView())),
        keys, context->GetCancelFlag(), *context->GetDataEngineContext()));
}

AEProject* ETAggregateMaterializer::RewrittenProjection(AEAggregate& node, uint16_t keyCount) {
    AERelationalExpr* operand = node.GetOperand();
    AEValueList* items = node.GetAggregationList();
    if (operand->GetNodeType() != AE_NT_PROJECT || items->GetNumChildren() < keyCount) {
        return nullptr;
    }
    for (uint16_t key = 0; key < keyCount; ++key) {
        AEValueExpr* item = items->GetValue(key);
        if (item->GetNodeType() != AE_NT_PROXY_COLUMN ||
            item->GetAsProxyColumn()->GetRelationalExpr() != operand) {
            return nullptr;
        }
    }
    return static_cast<AEProject*>(operand);
}

AutoPtr<AEValueList> ETAggregateMaterializer::ExtractAggregationInputs(AEValueList& aggregationList,
                                                                       AEQueryScope* scope) {
    AutoPtr<AEValueList> projectionList(new AEValueList());
    for (uint64_t i = 0; i < aggregationList.GetNumChildren(); ++i) {
        AEValueExpr* item = aggregationList.GetValue(i);
        switch (item->GetNodeType()) {
        case AE_NT_AGGR_FUNCTION: {
            // An argument without column references (COUNT(1), SUM(2)) is computed where it stands.
            if (AESemantics::FindQueryScope(item, true) == nullptr) {
                break;
            }
            AEAggrFunction* function = item->GetAsAggrFunction();
            function->SetOperand(MakeInputProxyColumn(*projectionList, function->TakeOperand(), scope));
            break;
        }
        case AE_NT_COUNT_STAR_AGGR_FUNCTION:
            break;
        default: {
            SharedPtr<AEValueExpr> moved(item);
            aggregationList.ReplaceNode(i, MakeInputProxyColumn(*projectionList, moved, scope));
            break;
        }
        }
    }
    return projectionList;
}

SharedPtr<AEProxyColumn> ETAggregateMaterializer::MakeInputProxyColumn(AEValueList& projectionList,
                                                                       SharedPtr<AEValueExpr> expression,
                                                                       AEQueryScope* scope) {
    const uint64_t position = projectionList.AddNode(expression);
    return SharedPtr<AEProxyColumn>(
        new AEProxyColumn(std::move(expression), scope, nullptr, static_cast<uint16_t>(position)));
}

AutoPtr<ETRelationalExpr> ETAggregateMaterializer::MaterializeInput(AERelationalExpr* input) {
    AggregateInputContainer container(m_container);
    return m_materializer->MaterializeRelationalExpr(input, &container);
}

}  // namespace Orvex::SQLEngine
