#include "SQLEngine/Materializer/ETJoinMaterializer.h"

#include <utility>
#include <vector>

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedJoinInput.h"
#include "SQLEngine/ETree/Relational/ETIndexedLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/ETree/Relational/ETIndexedRightOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/Materializer/ETJoinKeysFirst.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Materializer/ETPushDownUtils.h"
#include "SQLEngine/Materializer/IPushDownFilter.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kJoinMaterializerUnit = "Materializer\\ETJoinMaterializer";

// Engine property that allows indexed joins.
constexpr int32_t kIndexedJoinProperty = 1;
// The key search starts from an equality seek and may settle on a range.
constexpr int32_t kEqualSeek = 3;

// True when every column the subtree reads belongs to one of its own relations.
bool ReadsOnlyItself(AERelationalExpr* subtree) {
    std::set<AERelationalExpr*> own;
    ETIndexedJoinInput::CollectRelationalNodes(own, subtree);
    for (AETreeWalker walker(subtree); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_PROXY_COLUMN) {
            return false;
        }
        if (node->GetNodeType() == AE_NT_COLUMN) {
            AERelationalExpr* relation = node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
            if (own.count(relation) == 0) {
                return false;
            }
        }
    }
    return true;
}

// Whether the join reads its second input through an index over it: such a join read again costs what
// replaying a copy of its rows would.
bool ReadsThroughAnIndex(AEJoin& join) {
    const AERelationalExpr* inner =
        join.GetJoinType() == AE_RIGHT_OUTER_JOIN ? join.GetLeftOperand() : join.GetRightOperand();
    const ETRelationalExpr* node = inner->GetETRelationalExpr();
    return node != nullptr && node->GetNodeType() == ETIndexedResult::kNodeType;
}

// Whether an equality stands among the conjuncts of the join's condition. Such a join keeps few of the
// pairs of rows it tests, so replaying its rows costs far less than testing them again; an inequality
// alone keeps a large share of them, and a copy of its rows, read back for every row of the first
// input, costs about what testing them did.
bool TestsAnEquality(AEJoin& join) {
    std::vector<AEBooleanExpr*> pending{join.GetJoinCond()};
    while (!pending.empty()) {
        AEBooleanExpr* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        if (node->GetNodeType() == AE_NT_AND) {
            pending.push_back(node->GetAsBinaryBooleanExpr()->GetLeftOperand());
            pending.push_back(node->GetAsBinaryBooleanExpr()->GetRightOperand());
        } else if (node->GetNodeType() == AE_NT_COMPARISON &&
                   node->GetAsComparison()->GetComparisonOp() == AE_COMPARISON_EQ) {
            return true;
        }
    }
    return false;
}

}  // namespace

ETJoinMaterializer::ETJoinMaterializer(ETMaterializer* materializer) : m_materializer(materializer) {
    if (materializer == nullptr) {
        ThrowSEInvalidArgument(kJoinMaterializerUnit, __LINE__);
    }
}

size_t ETJoinMaterializer::PartitionFilters(std::vector<IPushDownFilter*>& filters,
                                            const std::set<AERelationalExpr*>& relations) {
    size_t front = 0;
    size_t back = filters.size();
    while (true) {
        while (front < back &&
               ETMaterializerUtils::ExprReferencesAnyRelation(filters[front]->GetCondition(), relations)) {
            ++front;
        }
        while (front < back && !ETMaterializerUtils::ExprReferencesAnyRelation(
                                   filters[back - 1]->GetCondition(), relations)) {
            --back;
        }
        if (front >= back) {
            return front;
        }
        std::swap(filters[front], filters[back - 1]);
        ++front;
        --back;
    }
}

Support::AutoPtr<AEBooleanExpr> ETJoinMaterializer::MaterializeInputs(
    IPushDownContainer* container, int32_t joinType, AERelationalExpr* first, AERelationalExpr* second,
    AEBooleanExpr* condition, Inputs& out_inputs) {
    if (joinType < AE_INNER_JOIN || joinType > AE_FULL_OUTER_JOIN) {
        ThrowAEInvalidAet(kJoinMaterializerUnit, __LINE__);
    }
    PushDownFilterList conjuncts;
    if (condition != nullptr) {
        ETMaterializerUtils::CreatePushDownFilters(condition, conjuncts);
    }
    std::vector<IPushDownFilter*> onFilters;
    for (const auto& filter : conjuncts) {
        onFilters.push_back(filter.get());
    }
    std::vector<IPushDownFilter*> fromAbove;
    if (container != nullptr) {
        fromAbove = container->GetFilters();
    }

    std::set<AERelationalExpr*> firstRelations;
    ETIndexedJoinInput::CollectRelationalNodes(firstRelations, first);
    std::set<AERelationalExpr*> secondRelations;
    ETIndexedJoinInput::CollectRelationalNodes(secondRelations, second);
    std::set<AERelationalExpr*> joinRelations = firstRelations;
    joinRelations.insert(secondRelations.begin(), secondRelations.end());
    ETPushDownContainer joinContainer(container, joinRelations);
    ETPushDownContainer firstContainer(&joinContainer, firstRelations);
    const size_t onSecondCount = PartitionFilters(onFilters, secondRelations);
    const size_t aboveSecondCount = PartitionFilters(fromAbove, secondRelations);
    ETPushDownContainer secondContainer(&joinContainer, secondRelations);
    // Read again for every row of the first input: the tables below keep what they read.
    secondContainer.MarkRescanned();
    const auto offer = [](ETPushDownContainer& target, const std::vector<IPushDownFilter*>& filters,
                          size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            target.AddFilter(filters[i]);
        }
    };
    switch (joinType) {
    case AE_INNER_JOIN:
        offer(firstContainer, fromAbove, aboveSecondCount, fromAbove.size());
        offer(firstContainer, onFilters, onSecondCount, onFilters.size());
        offer(secondContainer, fromAbove, 0, aboveSecondCount);
        offer(secondContainer, onFilters, 0, onSecondCount);
        break;
    case AE_LEFT_OUTER_JOIN:
    case AE_RIGHT_OUTER_JOIN:
        // A filter from above that reads the NULL-filled side would drop the rows the join pads, and
        // a condition conjunct on the preserved side only decides which rows match, never which
        // rows there are: neither may go down.
        offer(firstContainer, fromAbove, aboveSecondCount, fromAbove.size());
        offer(secondContainer, onFilters, 0, onSecondCount);
        break;
    default:
        break;
    }

    out_inputs.first = m_materializer->MaterializeRelationalExpr(first, &firstContainer);
    out_inputs.second = m_materializer->MaterializeRelationalExpr(second, &secondContainer);
    out_inputs.secondForeignRelations = secondContainer.GetReferencedRelations();
    std::set<AEBooleanExpr*> taken;
    for (const auto& filter : conjuncts) {
        if (filter->IsPushedDown()) {
            taken.insert(filter->GetCondition());
        }
    }
    return ETMaterializerUtils::CopyConditionWithout(condition, taken);
}

Support::AutoPtr<ETRelationalExpr> ETJoinMaterializer::MaterializeCrossJoin(AECrossJoin* node,
                                                                            IPushDownContainer* container) {
    AERelationalExpr* first = node->GetLeftOperand();
    AERelationalExpr* second = node->GetRightOperand();
    Inputs inputs;
    MaterializeInputs(container, AE_INNER_JOIN, first, second, nullptr, inputs);
    ReadSecondOnce(second, nullptr, inputs);
    Support::AutoPtr<ETRelationalExpr> result(
        new ETCrossJoin(std::move(inputs.first), std::move(inputs.second),
                        m_materializer->GetExecutorContext()->GetCancelFlag()));
    node->SetETRelationalExpr(result.get());
    return result;
}

Support::AutoPtr<ETRelationalExpr> ETJoinMaterializer::MaterializeJoin(AEJoin* node,
                                                                       IPushDownContainer* container) {
    const int32_t joinType = node->GetJoinType();
    const bool isRight = joinType == AE_RIGHT_OUTER_JOIN;
    AERelationalExpr* first = isRight ? node->GetRightOperand() : node->GetLeftOperand();
    AERelationalExpr* second = isRight ? node->GetLeftOperand() : node->GetRightOperand();
    Inputs inputs;
    Support::AutoPtr<AEBooleanExpr> residual =
        MaterializeInputs(container, joinType, first, second, node->GetJoinCond(), inputs);
    if (residual == nullptr) {
        if (joinType == AE_INNER_JOIN) {
            ReadSecondOnce(second, nullptr, inputs);
            Support::AutoPtr<ETRelationalExpr> result(
                new ETCrossJoin(std::move(inputs.first), std::move(inputs.second),
                                m_materializer->GetExecutorContext()->GetCancelFlag()));
            node->SetETRelationalExpr(result.get());
            return result;
        }
        // An outer join keeps its unmatched rows: every row of the filtered second input matches.
        residual.reset(new AEBooleanTrue());
    }

    // Property 1 is read whatever the answer; an index is worth trying only on a second input that
    // depends on nothing outside itself, and never for a FULL OUTER join.
    DSIExtExecutorContext* executor = m_materializer->GetExecutorContext();
    const bool indexAllowed = executor->GetDataEngineContext()->IsEngineSwitchOn(kIndexedJoinProperty);
    std::vector<AEValueExpr*> outerKeys;
    std::vector<AEValueExpr*> innerKeys;
    int32_t seekType = kEqualSeek;
    bool indexed = false;
    if (inputs.secondForeignRelations.empty() && indexAllowed && joinType != AE_FULL_OUTER_JOIN) {
        inputs.second = ETIndexedJoinInput::CreateIndexedJoinInput(
            *node, residual.get(), std::move(inputs.second), first, second,
            executor->GetDataEngineContext()->GetCustomBehaviorProvider(),
            executor->GetDataEngineContext()->GetCaseInsensitiveFlag(), executor->GetCancelFlag(),
            [this](AEValueExpr& key) { return m_materializer->MaterializeValueExpr(&key); }, outerKeys,
            innerKeys, seekType, indexed);
    }

    if (!indexed) {
        ReadSecondOnce(second, residual.get(), inputs);
    }
    // After the index or the copy is in place, so that the condition's columns of the second input
    // read it.
    residual = ETJoinKeysFirst::Order(std::move(residual));
    Support::AutoPtr<ETBooleanExpr> condition = m_materializer->MaterializeBooleanExpr(residual.get());

    // The probe reads each outer row's key through the value nodes the condition made for the first
    // input's key expressions; the condition owns them for as long as the join lives.
    std::vector<ETValueExpr*> probeKeys;
    std::vector<Support::SqlTypeMetadata*> probeTypes;
    if (indexed) {
        probeTypes = static_cast<ETIndexedResult*>(inputs.second.get())->GetKeyTypes();
        for (AEValueExpr* key : outerKeys) {
            if (key->GetETValueExpr() == nullptr) {
                ThrowSELogicError(kJoinMaterializerUnit, __LINE__);
            }
            probeKeys.push_back(key->GetETValueExpr());
        }
    }
    ETMaterializerUtils::RetainCondition(executor, std::move(residual));
    SECancelFlag* cancelFlag = executor->GetCancelFlag();

    Support::AutoPtr<ETRelationalExpr> result;
    if (indexed) {
        switch (joinType) {
        case AE_INNER_JOIN:
            result.reset(new ETIndexedInnerJoin(std::move(inputs.first), std::move(inputs.second),
                                                std::move(condition), probeKeys, probeTypes, seekType,
                                                cancelFlag));
            break;
        case AE_LEFT_OUTER_JOIN:
            result.reset(new ETIndexedLeftOuterJoin(std::move(inputs.first), std::move(inputs.second),
                                                    std::move(condition), probeKeys, probeTypes, seekType,
                                                    cancelFlag));
            break;
        default:
            // The node swaps its inputs itself: it takes them as the algebra node has them.
            result.reset(new ETIndexedRightOuterJoin(std::move(inputs.second), std::move(inputs.first),
                                                     std::move(condition), probeKeys, probeTypes, seekType,
                                                     cancelFlag));
            break;
        }
        node->SetETRelationalExpr(result.get());
        return result;
    }
    switch (joinType) {
    case AE_INNER_JOIN:
        result.reset(new ETInnerJoin(std::move(inputs.first), std::move(inputs.second), std::move(condition),
                                     cancelFlag));
        break;
    case AE_LEFT_OUTER_JOIN:
        result.reset(new ETLeftOuterJoin(std::move(inputs.first), std::move(inputs.second),
                                         std::move(condition), cancelFlag));
        break;
    case AE_RIGHT_OUTER_JOIN:
        // The node swaps its inputs itself: it takes them as the algebra node has them.
        result.reset(new ETRightOuterJoin(std::move(inputs.second), std::move(inputs.first),
                                          std::move(condition), cancelFlag));
        break;
    case AE_FULL_OUTER_JOIN:
        result.reset(new ETFullOuterJoin(std::move(inputs.first), std::move(inputs.second),
                                         std::move(condition), cancelFlag));
        break;
    default:
        ThrowAEInvalidAet(kJoinMaterializerUnit, __LINE__);
    }
    node->SetETRelationalExpr(result.get());
    return result;
}

void ETJoinMaterializer::ReadSecondOnce(AERelationalExpr* second, AEBooleanExpr* condition, Inputs& inputs) {
    // A cross join read again costs what replaying its copy would, its own second input being copied
    // where that is a join, and so do a join through an index and one that keeps a large share of the
    // pairs it tests: only a join that tests an equality on every pair of rows gains.
    if (second->GetNodeType() != AE_NT_JOIN || ReadsThroughAnIndex(*second->GetAsJoin()) ||
        !TestsAnEquality(*second->GetAsJoin()) || !inputs.secondForeignRelations.empty() ||
        !ReadsOnlyItself(second)) {
        return;
    }
    Support::AutoPtr<ETRelationalExpr> copy(
        new ETRelationalCache(std::move(inputs.second), ETMaterializerUtils::GetAllColumnsView(second),
                              m_materializer->GetExecutorContext()->GetCancelFlag(), true));
    // The copy knows nothing of outer joins: over it, the subquery node answers NULL for the columns of
    // a row the join pads, here or in a join above.
    Support::AutoPtr<ETRelationalExpr> reader(new ETSubQuery(std::move(copy), false, true, false));
    AENode* root = second;
    while (root->GetParent() != nullptr) {
        root = root->GetParent();
    }
    ETMaterializerUtils::RebindColumnsToJoin(root, second, second, reader.get());
    if (condition != nullptr) {
        ETMaterializerUtils::RebindColumnsToJoin(condition, second, second, reader.get());
    }
    second->SetETRelationalExpr(reader.get());
    inputs.second = std::move(reader);
}

}  // namespace Orvex::SQLEngine
