#include "SQLEngine/AEProcessor/AEOptimizer/AEFilterOptimizer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "SQLEngine/AEManipulator/AEDeMorgansProcessor.h"
#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAEFilterOptimizerUnit = "AEOptimizer\\AEFilterOptimizer";
// A scope's frame holds a tree walker and two lists: it weighs a few levels of the tree operations.
constexpr uint32_t kFilterScopeWeight = 4;

enum class FilterWalkStep { Enter, Skip, Stop };

// Visits the relational nodes of a subtree in pre-order, never entering a condition, a value list or
// the inside of a derived table or subquery: those belong to other scopes. Stops when visit says so.
template <class Visit>
void FilterWalkRelations(AERelationalExpr* root, Visit visit) {
    std::vector<AENode*> pending{root};
    while (!pending.empty()) {
        AENode* node = pending.back();
        pending.pop_back();
        const FilterWalkStep step = visit(node->GetAsRelationalExpr());
        if (step == FilterWalkStep::Stop) {
            return;
        }
        if (step == FilterWalkStep::Skip || node->GetNodeType() == AE_NT_SUBQUERY) {
            continue;
        }
        for (uint64_t i = node->GetNumChildren(); i-- > 0;) {
            AENode* child = node->GetChild(i);
            if (child != nullptr && child->IsRelationalExpr()) {
                pending.push_back(child);
            }
        }
    }
}

// The key a relation is compared under: catalog, schema and name as the relation reports them; a
// relation read under a correlation name reports only that name.
orvex_wstring FilterRelationKey(AENamedRelationalExpr* relation) {
    orvex_wstring catalog;
    orvex_wstring schema;
    orvex_wstring name;
    relation->GetCatalogName(catalog);
    relation->GetSchemaName(schema);
    relation->GetTableName(name);
    const orvex_wstring dot(u".");
    return catalog + dot + schema + dot + name;
}

// A proxy column of the condition's own scope reads grouped values; those inside a subquery belong to
// the subquery's scope, and a scalar aggregate there must not keep the joins of this scope from forming.
bool FilterReadsGroupedValues(AEBooleanExpr* condition) {
    for (AETreeWalker walker(condition); walker.HasMore();) {
        const AENodeType type = walker.GetNext()->GetNodeType();
        if (type == AE_NT_PROXY_COLUMN) {
            return true;
        }
        if (type == AE_NT_VALUE_SUBQUERY || type == AE_NT_SUBQUERY) {
            walker.SkipCurSubTree();
        }
    }
    return false;
}

bool FilterIsInnerJoin(const AENode* node) {
    return node->GetNodeType() == AE_NT_JOIN &&
           node->GetAsRelationalExpr()->GetAsJoin()->GetJoinType() == AE_INNER_JOIN;
}

bool FilterIsOuterJoin(const AENode* node) {
    return node != nullptr && node->GetNodeType() == AE_NT_JOIN &&
           node->GetAsRelationalExpr()->GetAsJoin()->GetJoinType() != AE_INNER_JOIN;
}

}  // namespace

AEFilterOptimizer::AEFilterOptimizer(DSIExtDataEngineContext* context, DSIExtPassdownInformation* information,
                                     const SECancelFlag* cancelFlag)
    : m_context(context), m_information(information), m_cancelFlag(cancelFlag) {}

AEFilterOptimizer::~AEFilterOptimizer() = default;

void AEFilterOptimizer::Optimize(AEStatement* statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument(kAEFilterOptimizerUnit, __LINE__);
    }
    m_scopeRoot = statement;
    m_subqueriesDone.clear();
    m_relationIds.clear();
    m_nameIds.clear();
    m_operandRelations.clear();
    ProcessConditions(statement);
    ConvertJoins(statement);
}

void AEFilterOptimizer::ProcessConditions(AENode* root) {
    // Collected before anything moves: a placement changes the tree under a walker, never the nodes of
    // the conditions still to place, and nothing it moves needs placing again.
    std::vector<AENode*> subqueries;
    std::vector<AEBooleanExpr*> conditions;
    for (AETreeWalker walker(root); walker.HasMore();) {
        AENode* node = walker.GetNext();
        const AENodeType type = node->GetNodeType();
        if (node != root && (type == AE_NT_VALUE_SUBQUERY || type == AE_NT_SUBQUERY)) {
            // Nothing outside moves in: the inside is a scope of its own.
            if (m_subqueriesDone.insert(node).second) {
                subqueries.push_back(node);
            }
            walker.SkipCurSubTree();
        } else if (node->IsBooleanExpr() &&
                   (node->GetParent() == nullptr || !node->GetParent()->IsBooleanExpr())) {
            conditions.push_back(node->GetAsBooleanExpr());
        }
    }
    // Before the scope's own: a condition kept whole for the subquery in it marks the subquery's
    // conditions done, and they are placed by then.
    for (AENode* subquery : subqueries) {
        AENode* saved = m_scopeRoot;
        m_scopeRoot = subquery;
        AEStackExtender::Run<kFilterScopeWeight>([this, subquery] {
            ProcessConditions(subquery);
            return true;
        });
        m_scopeRoot = saved;
    }
    for (AEBooleanExpr* condition : conditions) {
        PlaceCondition(condition);
    }
}

void AEFilterOptimizer::PlaceCondition(AEBooleanExpr* condition) {
    if (condition->IsOptimized()) {
        return;
    }
    if (condition->GetNodeType() == AE_NT_BOOLEAN_TRUE) {
        condition->SetOptimized(true);
        return;
    }
    if (FilterReadsGroupedValues(condition)) {
        MarkProcessed(condition);
        return;
    }
    AENode* parent = condition->GetParent();
    if (FilterIsOuterJoin(parent)) {
        HandleOuterJoinCondition(parent->GetAsRelationalExpr(),
                                 parent->GetAsRelationalExpr()->GetAsJoin()->GetJoinType(), condition);
    } else if (parent != m_scopeRoot && parent->GetNodeType() == AE_NT_SEARCHED_WHEN_CLAUSE) {
        // A condition inside CASE WHEN decides a value, not which rows pass: it never moves.
        MarkProcessed(condition);
        return;
    }
    m_home = parent;
    while (m_home != nullptr && !m_home->IsRelationalExpr() && m_home != m_scopeRoot) {
        m_home = m_home->GetParent();
    }
    std::vector<AEBooleanExpr*> pending{condition};
    while (!pending.empty()) {
        if (m_cancelFlag != nullptr) {
            CheckOperationCanceled(*m_cancelFlag);
        }
        AEBooleanExpr* next = pending.back();
        pending.pop_back();
        PlaceConjunct(next, pending);
    }
}

void AEFilterOptimizer::PlaceConjunct(AEBooleanExpr* condition, std::vector<AEBooleanExpr*>& pending) {
    if (condition->IsOptimized()) {
        return;
    }
    switch (condition->GetNodeType()) {
    case AE_NT_AND: {
        AEBinaryBooleanExpr* node = condition->GetAsBinaryBooleanExpr();
        if (node->GetLeftOperand()->IsOptimized() && node->GetRightOperand()->IsOptimized()) {
            condition->SetOptimized(true);
            return;
        }
        // The left side first. Moving it away puts the right one in the AND's place, which deletes the
        // AND; both operands stay valid.
        pending.push_back(node->GetRightOperand());
        pending.push_back(node->GetLeftOperand());
        return;
    }
    case AE_NT_COMPARISON:
    case AE_NT_LIKE_PREDICATE:
    case AE_NT_NULL_PREDICATE:
        PlaceByRelations(condition);
        return;
    case AE_NT_IN_PREDICATE:
        if (condition->GetAsInPredicate()->GetRightOperand()->GetNodeType() == AE_NT_SUBQUERY) {
            condition->SetOptimized(true);
        } else {
            PlaceByRelations(condition);
        }
        return;
    case AE_NT_NOT:
        ProcessNot(condition, pending);
        return;
    case AE_NT_OR:
        PlaceByRelations(condition);
        MarkProcessed(condition);
        return;
    default:
        // TRUE, EXISTS, quantified comparisons: they stay where they are.
        condition->SetOptimized(true);
        return;
    }
}

void AEFilterOptimizer::ProcessNot(AEBooleanExpr* negation, std::vector<AEBooleanExpr*>& pending) {
    AEBooleanExpr* result = AEDeMorgansProcessor::Process(m_context, negation);
    if (result->GetNodeType() != AE_NT_NOT) {
        pending.push_back(result);
        return;
    }
    const AENodeType operand = negation->GetAsNot()->GetOperand()->GetNodeType();
    if (operand == AE_NT_EXISTS_PREDICATE || operand == AE_NT_IN_PREDICATE ||
        operand == AE_NT_QUANTIFIED_COMPARISON) {
        negation->SetOptimized(true);
        return;
    }
    PlaceByRelations(negation);
}

void AEFilterOptimizer::PlaceByRelations(AEBooleanExpr* condition) {
    bool holdsSubquery = false;
    const RelationMap relations = CollectTableNames(condition, &holdsSubquery);
    // Columns of a subquery may reach relations of this scope that its map cannot show.
    if (holdsSubquery) {
        MarkProcessed(condition);
        return;
    }
    // Constants, parameters and outer references hold on every row alike; moved, they could land in an
    // outer join's operand and decide which rows are kept rather than which pass.
    if (relations.empty()) {
        MarkProcessed(condition);
        return;
    }
    FindTargetAndPush(condition, relations);
}

AEFilterOptimizer::RelationMap AEFilterOptimizer::CollectTableNames(AEBooleanExpr* condition,
                                                                    bool* holdsSubquery) {
    RelationMap relations;
    for (AETreeWalker walker(condition); walker.HasMore();) {
        AENode* node = walker.GetNext();
        const AENodeType type = node->GetNodeType();
        if (holdsSubquery != nullptr && (type == AE_NT_VALUE_SUBQUERY || type == AE_NT_SUBQUERY)) {
            *holdsSubquery = true;
        }
        if (type != AE_NT_COLUMN) {
            continue;
        }
        AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
        if (!column->IsOuterReference() && column->GetNamedRelationalExpr() != nullptr) {
            const uint32_t id = RelationId(column->GetNamedRelationalExpr());
            auto place = std::lower_bound(relations.begin(), relations.end(), std::make_pair(id, false));
            if (place == relations.end() || place->first != id) {
                relations.insert(place, std::make_pair(id, false));
            }
        }
    }
    return relations;
}

void AEFilterOptimizer::FindTargetAndPush(AEBooleanExpr* condition, const RelationMap& relations) {
    AENode* home = m_home;
    if (home == nullptr || !home->IsRelationalExpr()) {
        MarkProcessed(condition);
        return;
    }
    AERelationalExpr* target = nullptr;
    FilterWalkRelations(home->GetAsRelationalExpr(), [&](AERelationalExpr* relation) {
        const AENodeType type = relation->GetNodeType();
        if (type != AE_NT_JOIN && type != AE_NT_CROSS_JOIN) {
            return FilterWalkStep::Enter;
        }
        JoinRecord& record = m_joinRecord;
        record.join = relation;
        record.foundLeft = false;
        record.foundRight = false;
        record.leftPhase = true;
        record.relations.assign(relations.begin(), relations.end());
        if (CheckJoin(relation, record)) {
            AEBinaryRelationalExpr* binary = relation->GetAsBinaryRelationalExpr();
            target = record.leftPhase    ? binary->GetLeftOperand()
                     : !record.foundLeft ? binary->GetRightOperand()
                                         : relation;
            return FilterWalkStep::Enter;
        }
        // A filter above an outer join never reaches into it: below, it would decide matches, and the
        // join would bring back the rows it should drop.
        return FilterIsOuterJoin(relation) && relation != home ? FilterWalkStep::Skip : FilterWalkStep::Enter;
    });
    if (target == nullptr) {
        MarkProcessed(condition);
        return;
    }
    // A conjunct of an inner join's own condition that belongs there is where it should be; asking the
    // join whether it holds the conjunct already would walk the whole condition for each of its terms.
    if (target == home && FilterIsInnerJoin(target)) {
        condition->SetOptimized(true);
        return;
    }
    AETreeManipulator::PushCondition(m_information, condition, target);
}

bool AEFilterOptimizer::CheckJoin(AERelationalExpr* join, JoinRecord& record) {
    const AENodeType type = join->GetNodeType();
    if (type != AE_NT_JOIN && type != AE_NT_CROSS_JOIN) {
        ThrowSEInvalidArgument(kAEFilterOptimizerUnit, __LINE__);
    }
    const int32_t joinType = type == AE_NT_JOIN ? join->GetAsJoin()->GetJoinType() : -1;
    const OperandRelations& operands = RelationsOfOperands(join);
    // A relation found on a side where the join supplies NULLs in its place refuses the join.
    auto examine = [&record](const std::vector<uint32_t>& ids, bool nullSupplying, bool& found) {
        for (uint32_t id : ids) {
            auto entry =
                std::lower_bound(record.relations.begin(), record.relations.end(), std::make_pair(id, false));
            if (entry != record.relations.end() && entry->first == id) {
                entry->second = true;
                if (nullSupplying) {
                    return 0;
                }
                found = true;
            }
            if (AllFound(record.relations)) {
                return 1;
            }
        }
        return -1;
    };
    record.leftPhase = true;
    const int left = examine(operands.left, joinType == AE_RIGHT_OUTER_JOIN || joinType == AE_FULL_OUTER_JOIN,
                             record.foundLeft);
    if (left >= 0) {
        return left == 1;
    }
    record.leftPhase = false;
    return examine(operands.right, joinType == AE_LEFT_OUTER_JOIN || joinType == AE_FULL_OUTER_JOIN,
                   record.foundRight) == 1;
}

const AEFilterOptimizer::OperandRelations& AEFilterOptimizer::RelationsOfOperands(AERelationalExpr* join) {
    auto known = m_operandRelations.find(join);
    if (known != m_operandRelations.end()) {
        return known->second;
    }
    OperandRelations relations;
    AEBinaryRelationalExpr* binary = join->GetAsBinaryRelationalExpr();
    auto collect = [this](AERelationalExpr* operand, std::vector<uint32_t>& out) {
        FilterWalkRelations(operand, [this, &out](AERelationalExpr* relation) {
            if (relation->IsNamedRelationalExpr()) {
                out.push_back(RelationId(relation));
            }
            return FilterWalkStep::Enter;
        });
    };
    collect(binary->GetLeftOperand(), relations.left);
    collect(binary->GetRightOperand(), relations.right);
    return m_operandRelations.emplace(join, std::move(relations)).first->second;
}

void AEFilterOptimizer::HandleOuterJoinCondition(AERelationalExpr* join, int32_t joinType,
                                                 AEBooleanExpr* condition) {
    m_preservedNames.clear();
    AEBinaryRelationalExpr* binary = join->GetAsBinaryRelationalExpr();
    auto addNames = [this](AERelationalExpr* operand) {
        FilterWalkRelations(operand, [this](AERelationalExpr* relation) {
            if (relation->IsNamedRelationalExpr()) {
                m_preservedNames.insert(RelationId(relation));
            }
            return FilterWalkStep::Enter;
        });
    };
    switch (joinType) {
    case AE_LEFT_OUTER_JOIN:
        addNames(binary->GetLeftOperand());
        break;
    case AE_RIGHT_OUTER_JOIN:
        addNames(binary->GetRightOperand());
        break;
    case AE_FULL_OUTER_JOIN:
        addNames(binary->GetLeftOperand());
        addNames(binary->GetRightOperand());
        break;
    default:
        ThrowSEInvalidArgument(kAEFilterOptimizerUnit, __LINE__);
    }
    MarkPreservedSideConditions(condition);
}

void AEFilterOptimizer::MarkPreservedSideConditions(AEBooleanExpr* condition) {
    // Each AND is met twice: going down, and once both its operands are done, coming back up.
    std::vector<std::pair<AEBooleanExpr*, bool>> pending{{condition, false}};
    while (!pending.empty()) {
        auto [next, operandsDone] = pending.back();
        pending.pop_back();
        switch (next->GetNodeType()) {
        case AE_NT_AND: {
            AEBinaryBooleanExpr* node = next->GetAsBinaryBooleanExpr();
            if (!operandsDone) {
                pending.emplace_back(next, true);
                pending.emplace_back(node->GetRightOperand(), false);
                pending.emplace_back(node->GetLeftOperand(), false);
            } else if (node->GetLeftOperand()->IsOptimized() && node->GetRightOperand()->IsOptimized()) {
                next->SetOptimized(true);
            }
            break;
        }
        case AE_NT_OR:
            if (ReferencesPreservedSide(next)) {
                MarkProcessed(next);
            }
            break;
        default:
            if (!IsDisjointFromPreservedSide(CollectTableNames(next))) {
                MarkProcessed(next);
            }
            break;
        }
    }
}

bool AEFilterOptimizer::ReferencesPreservedSide(AEBooleanExpr* condition) {
    std::vector<AEBooleanExpr*> pending{condition};
    while (!pending.empty()) {
        AEBooleanExpr* next = pending.back();
        pending.pop_back();
        const AENodeType type = next->GetNodeType();
        if (type == AE_NT_AND || type == AE_NT_OR) {
            AEBinaryBooleanExpr* node = next->GetAsBinaryBooleanExpr();
            pending.push_back(node->GetRightOperand());
            pending.push_back(node->GetLeftOperand());
        } else if (!IsDisjointFromPreservedSide(CollectTableNames(next))) {
            return true;
        }
    }
    return false;
}

bool AEFilterOptimizer::IsDisjointFromPreservedSide(const RelationMap& relations) const {
    for (const auto& entry : relations) {
        if (m_preservedNames.count(entry.first) != 0) {
            return false;
        }
    }
    return true;
}

// Each round converts what one walk finds: a conversion deletes only its own join, or its own selection
// and cross join, so the other nodes found stay valid; what a round makes is found by the next.
void AEFilterOptimizer::ConvertJoins(AEStatement* statement) {
    std::vector<AERelationalExpr*> joins;
    std::vector<AESelect*> selects;
    do {
        joins.clear();
        selects.clear();
        for (AETreeWalker walker(statement); walker.HasMore();) {
            AENode* node = walker.GetNext();
            if (node->GetNodeType() == AE_NT_JOIN) {
                AEJoin* join = node->GetAsRelationalExpr()->GetAsJoin();
                if (join->GetJoinType() == AE_INNER_JOIN &&
                    join->GetJoinCond()->GetNodeType() == AE_NT_BOOLEAN_TRUE) {
                    joins.push_back(join);
                }
            } else if (node->GetNodeType() == AE_NT_SELECT) {
                AESelect* select = node->GetAsRelationalExpr()->GetAsSelect();
                if (select->GetOperand()->GetNodeType() == AE_NT_CROSS_JOIN) {
                    selects.push_back(select);
                }
            }
        }
        for (AERelationalExpr* join : joins) {
            AETreeManipulator::ConvertJoinToCrossJoin(join);
        }
        for (AESelect* select : selects) {
            AETreeManipulator::ConvertCrossJoinToJoin(select->GetOperand(), select);
        }
    } while (!joins.empty() || !selects.empty());
}

uint32_t AEFilterOptimizer::RelationId(AERelationalExpr* relation) {
    auto known = m_relationIds.find(relation);
    if (known != m_relationIds.end()) {
        return known->second;
    }
    const uint32_t next = static_cast<uint32_t>(m_nameIds.size());
    const uint32_t id =
        m_nameIds.emplace(FilterRelationKey(relation->GetAsNamedRelationalExpr()), next).first->second;
    m_relationIds.emplace(relation, id);
    return id;
}

bool AEFilterOptimizer::AllFound(const RelationMap& relations) {
    for (const auto& entry : relations) {
        if (!entry.second) {
            return false;
        }
    }
    return true;
}

void AEFilterOptimizer::MarkProcessed(AEBooleanExpr* condition) {
    for (AETreeWalker walker(condition); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->IsBooleanExpr()) {
            node->GetAsBooleanExpr()->SetOptimized(true);
        }
    }
}

}  // namespace Orvex::SQLEngine
