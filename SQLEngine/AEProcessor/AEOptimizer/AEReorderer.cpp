#include "SQLEngine/AEProcessor/AEOptimizer/AEReorderer.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "SQLEngine/AEManipulator/AERelationalOperandSlot.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAEReordererUnit = "AEOptimizer\\AEReorderer";

// Keys of the operands of the chain's cross joins: those of the bottom cross joins first, in walk
// order, then those of the upper ones, the topmost first.
constexpr uint32_t kReorderLowKeys = 0;
constexpr uint32_t kReorderHighKeys = 100000;

// An operand position of a cross join of the chain. Positions stay put while relations move, so a pair
// placed first is not broken up by the exchanges that place the next one.
struct ReorderSlot {
    AEBinaryRelationalExpr* crossJoin;
    bool isLeft;
    uint32_t key;

    AERelationalExpr* Occupant() const {
        return isLeft ? crossJoin->GetLeftOperand() : crossJoin->GetRightOperand();
    }
};

bool ReorderIsCrossJoin(const AENode* node) {
    return node != nullptr && node->GetNodeType() == AE_NT_CROSS_JOIN;
}

struct ReorderChainCrossJoin {
    AEBinaryRelationalExpr* crossJoin;
    // The number of cross joins above it in the chain.
    uint32_t depth;
};

// The cross joins of the chain in pre-order: the top one and those reached through cross-join
// operands only.
std::vector<ReorderChainCrossJoin> ReorderChainCrossJoins(AERelationalExpr* chain) {
    std::vector<ReorderChainCrossJoin> crossJoins;
    std::vector<ReorderChainCrossJoin> pending{{chain->GetAsBinaryRelationalExpr(), 0}};
    while (!pending.empty()) {
        const ReorderChainCrossJoin next = pending.back();
        pending.pop_back();
        crossJoins.push_back(next);
        for (AERelationalExpr* operand :
             {next.crossJoin->GetRightOperand(), next.crossJoin->GetLeftOperand()}) {
            if (ReorderIsCrossJoin(operand)) {
                pending.push_back({operand->GetAsBinaryRelationalExpr(), next.depth + 1});
            }
        }
    }
    return crossJoins;
}

// The named operands of the chain's cross joins from the bottom up: the deepest cross joins first, those
// of equal depth in walk order, the left operand before the right one. Below each position stand only
// positions that come before it.
std::vector<ReorderSlot> ReorderSlotsFromBottom(AERelationalExpr* chain) {
    std::vector<ReorderSlot> slots;
    for (const ReorderChainCrossJoin& node : ReorderChainCrossJoins(chain)) {
        for (const bool isLeft : {true, false}) {
            const ReorderSlot slot{node.crossJoin, isLeft, node.depth};
            if (slot.Occupant()->IsNamedRelationalExpr()) {
                slots.push_back(slot);
            }
        }
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [](const ReorderSlot& x, const ReorderSlot& y) { return x.key > y.key; });
    return slots;
}

// The named relations of a subtree of the chain, those inside its joins too; a derived table counts as
// one, its inside being a scope of its own.
std::unordered_set<const AENode*> ReorderRelationsIn(AERelationalExpr* subtree) {
    std::unordered_set<const AENode*> relations;
    std::vector<AENode*> pending{subtree};
    while (!pending.empty()) {
        AENode* node = pending.back();
        pending.pop_back();
        if (node->GetAsRelationalExpr()->IsNamedRelationalExpr()) {
            relations.insert(node);
            continue;
        }
        for (uint64_t i = 0; i < node->GetNumChildren(); ++i) {
            AENode* child = node->GetChild(i);
            if (child != nullptr && child->IsRelationalExpr()) {
                pending.push_back(child);
            }
        }
    }
    return relations;
}

std::vector<ReorderSlot> ReorderSlots(AERelationalExpr* chain) {
    std::vector<ReorderSlot> slots;
    uint32_t low = kReorderLowKeys;
    uint32_t high = kReorderHighKeys;
    for (const ReorderChainCrossJoin& node : ReorderChainCrossJoins(chain)) {
        AEBinaryRelationalExpr* crossJoin = node.crossJoin;
        const bool bottom = !ReorderIsCrossJoin(crossJoin->GetLeftOperand()) &&
                            !ReorderIsCrossJoin(crossJoin->GetRightOperand());
        uint32_t& counter = bottom ? low : high;
        if (crossJoin->GetLeftOperand()->IsNamedRelationalExpr()) {
            slots.push_back(ReorderSlot{crossJoin, true, counter});
        }
        if (crossJoin->GetRightOperand()->IsNamedRelationalExpr()) {
            slots.push_back(ReorderSlot{crossJoin, false, counter});
        }
        ++counter;
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [](const ReorderSlot& x, const ReorderSlot& y) { return x.key < y.key; });
    return slots;
}

AENamedRelationalExpr* ReorderColumnRelation(const AEValueList* list) {
    if (list == nullptr || list->GetNumChildren() == 0 || list->GetValue(0)->GetNodeType() != AE_NT_COLUMN) {
        return nullptr;
    }
    return const_cast<AEValueExpr*>(list->GetValue(0))->GetAsColumn()->GetNamedRelationalExpr();
}

}  // namespace

AEReorderer::AEReorderer(DSIExtDataEngineContext* context) : m_context(context) {}

void AEReorderer::Optimize(AEStatement* statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument(kAEReordererUnit, __LINE__);
    }
    (void)m_context;
    // Only operands inside a select's own chain move; the walk's pending node, the chain's top, stays.
    for (AETreeWalker walker(statement); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() != AE_NT_SELECT) {
            continue;
        }
        AESelect* select = node->GetAsRelationalExpr()->GetAsSelect();
        AERelationalExpr* chain = select->GetOperand();
        if (!ReorderIsCrossJoin(chain)) {
            continue;
        }
        AEBinaryRelationalExpr* top = chain->GetAsBinaryRelationalExpr();
        if (!ReorderIsCrossJoin(top->GetLeftOperand()) && !ReorderIsCrossJoin(top->GetRightOperand())) {
            continue;
        }
        const std::vector<Link> links = CountJoinLinks(select->GetSelectCond());
        RebuildCrossJoins(chain, OrderTables(chain, links));
        JoinLinkedRelationsNext(chain, links);
    }
}

std::vector<AEReorderer::Link> AEReorderer::CountJoinLinks(AEBooleanExpr* condition) {
    std::vector<Link> links;
    if (condition == nullptr) {
        return links;
    }
    for (AETreeWalker walker(condition); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (!node->IsBooleanExpr()) {
            // Values and subqueries are not looked into.
            walker.SkipCurSubTree();
            continue;
        }
        if (node->GetNodeType() != AE_NT_COMPARISON) {
            continue;
        }
        const AEComparison* comparison = node->GetAsBooleanExpr()->GetAsComparison();
        AENamedRelationalExpr* left = ReorderColumnRelation(comparison->GetLeftOperand());
        AENamedRelationalExpr* right = ReorderColumnRelation(comparison->GetRightOperand());
        if (left == nullptr || right == nullptr || left == right) {
            continue;
        }
        auto same = [left, right](const Link& link) {
            return (link.first == left && link.second == right) ||
                   (link.first == right && link.second == left);
        };
        auto found = std::find_if(links.begin(), links.end(), same);
        if (found == links.end()) {
            links.push_back(Link{left, right, 1});
        } else if (found->count < UINT16_MAX) {
            ++found->count;
        }
    }
    return links;
}

std::vector<AEReorderer::Pair> AEReorderer::OrderTables(AERelationalExpr* chain,
                                                        const std::vector<Link>& links) {
    // The chain's named operands, by their place in a pre-order walk of the chain.
    std::vector<AERelationalExpr*> operands;
    std::vector<AERelationalExpr*> pending{chain};
    while (!pending.empty()) {
        AERelationalExpr* node = pending.back();
        pending.pop_back();
        if (ReorderIsCrossJoin(node)) {
            pending.push_back(node->GetAsBinaryRelationalExpr()->GetRightOperand());
            pending.push_back(node->GetAsBinaryRelationalExpr()->GetLeftOperand());
        } else if (node->IsNamedRelationalExpr()) {
            operands.push_back(node);
        }
    }
    auto position = [&operands](const AENode* relation) {
        return std::find(operands.begin(), operands.end(), relation) - operands.begin();
    };
    const std::ptrdiff_t none = static_cast<std::ptrdiff_t>(operands.size());

    struct Ranked {
        uint16_t count;
        AERelationalExpr* a;
        AERelationalExpr* b;
    };
    std::vector<Ranked> ranked;
    for (const Link& link : links) {
        const std::ptrdiff_t first = position(link.first);
        const std::ptrdiff_t second = position(link.second);
        if (first == none || second == none) {
            continue;
        }
        ranked.push_back(first < second ? Ranked{link.count, operands[first], operands[second]}
                                        : Ranked{link.count, operands[second], operands[first]});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& x, const Ranked& y) { return x.count > y.count; });

    std::vector<Pair> chosen;
    std::vector<const AERelationalExpr*> used;
    auto isUsed = [&used](const AERelationalExpr* relation) {
        return std::find(used.begin(), used.end(), relation) != used.end();
    };
    for (const Ranked& pair : ranked) {
        if (isUsed(pair.a) || isUsed(pair.b)) {
            continue;
        }
        chosen.push_back(Pair{pair.a, pair.b});
        used.push_back(pair.a);
        used.push_back(pair.b);
    }
    return chosen;
}

void AEReorderer::RebuildCrossJoins(AERelationalExpr* chain, const std::vector<Pair>& pairs) {
    const std::vector<ReorderSlot> slots = ReorderSlots(chain);
    for (size_t i = 0; i < pairs.size() && 2 * i + 1 < slots.size(); ++i) {
        SwapRelations(slots[2 * i].Occupant(), pairs[i].a);
        SwapRelations(slots[2 * i + 1].Occupant(), pairs[i].b);
    }
}

void AEReorderer::JoinLinkedRelationsNext(AERelationalExpr* chain, const std::vector<Link>& links) {
    const std::vector<ReorderSlot> slots = ReorderSlotsFromBottom(chain);
    for (size_t i = 0; i < slots.size(); ++i) {
        const ReorderSlot& slot = slots[i];
        AERelationalExpr* other =
            slot.isLeft ? slot.crossJoin->GetRightOperand() : slot.crossJoin->GetLeftOperand();
        // The left one of two relations at the bottom has nothing joined beside it yet.
        if (slot.isLeft && other->IsNamedRelationalExpr()) {
            continue;
        }
        const std::unordered_set<const AENode*> joined = ReorderRelationsIn(other);
        // How strongly each relation is linked to the joined side.
        std::unordered_map<const AENode*, uint32_t> strength;
        for (const Link& link : links) {
            if (joined.count(link.first) != 0) {
                strength[link.second] += link.count;
            }
            if (joined.count(link.second) != 0) {
                strength[link.first] += link.count;
            }
        }
        auto strengthOf = [&strength](const AENode* relation) {
            auto found = strength.find(relation);
            return found == strength.end() ? 0u : found->second;
        };
        if (strengthOf(slot.Occupant()) != 0) {
            continue;
        }
        AERelationalExpr* best = nullptr;
        uint32_t bestStrength = 0;
        for (size_t j = i + 1; j < slots.size(); ++j) {
            AERelationalExpr* candidate = slots[j].Occupant();
            if (strengthOf(candidate) > bestStrength) {
                best = candidate;
                bestStrength = strengthOf(candidate);
            }
        }
        if (best != nullptr) {
            SwapRelations(slot.Occupant(), best);
        }
    }
}

void AEReorderer::SwapRelations(AERelationalExpr* x, AERelationalExpr* y) {
    if (x == y) {
        return;
    }
    AERelationalOperandSlot slotX = AERelationalOperandSlot::Find(x->GetParent(), x);
    AERelationalOperandSlot slotY = AERelationalOperandSlot::Find(y->GetParent(), y);
    if (!ReorderIsCrossJoin(slotX.GetParent()) || !ReorderIsCrossJoin(slotY.GetParent()) ||
        !slotX.IsFound() || !slotY.IsFound()) {
        ThrowSEInvalidArgument(kAEReordererUnit, __LINE__);
    }
    Support::AutoPtr<AERelationalExpr> takenX = slotX.Take();
    Support::AutoPtr<AERelationalExpr> takenY = slotY.Take();
    slotX.Set(std::move(takenY));
    slotY.Set(std::move(takenX));
}

}  // namespace Orvex::SQLEngine
