// AEFilterOptimizer: moves every condition of a query as far down the relational tree as the relations
// it uses allow, one conjunct at a time, and then merges each selection over a cross join into an inner
// join and turns each inner join left with the condition TRUE back into a cross join.
#pragma once

#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizer.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AENode;
class AERelationalExpr;
class DSIExtDataEngineContext;
class DSIExtPassdownInformation;

// Conditions never cross a scope: those of a subquery stay inside it and those outside never enter it.
// Outer joins bound every move: a condition goes into an outer join's null-supplying side only when it is
// part of that join's own ON condition, and never into an outer join's ON condition from elsewhere. A
// condition that names no relation of its scope (constants, parameters, outer references only), one that
// holds a subquery, one under CASE WHEN and one that reads grouped values stay where they are.
// Conditions are taken apart and placed with explicit lists rather than by recursion, so that a condition
// of any length costs time in proportion to its size and no more stack than a short one.
class AEFilterOptimizer : public AEOptimizer {
public:
    // None is owned; the information may be null (every answer yes), the cancel flag too (nothing
    // cancels). A raised flag ends the pass with "OperationCanceled" (HY008) between two conditions.
    AEFilterOptimizer(DSIExtDataEngineContext* context, DSIExtPassdownInformation* information,
                      const SECancelFlag* cancelFlag = nullptr);
    ~AEFilterOptimizer() override;

    void Optimize(AEStatement* statement) override;

private:
    // Relation (by the number of its name, catalog.schema.name) to whether a join operand holds it;
    // ordered by number, each number once.
    using RelationMap = std::vector<std::pair<uint32_t, bool>>;

    // The relations of each join's left and right operand, in walk order. Placing conditions moves
    // selections and conditions only, never a relation out of or into a join's operand, so each join's
    // lists hold until the joins are converted.
    struct OperandRelations {
        std::vector<uint32_t> left;
        std::vector<uint32_t> right;
    };

    struct JoinRecord {
        AERelationalExpr* join;
        bool foundLeft = false;
        bool foundRight = false;
        bool leftPhase = true;
        RelationMap relations;
    };

    // Places every condition of the scope below root: first, each within its own scope, the conditions
    // of the subqueries that stand in it, then the scope's own outermost conditions in walk order.
    void ProcessConditions(AENode* root);
    // An outermost condition: one whose parent is not a condition. Its conjuncts share its home.
    void PlaceCondition(AEBooleanExpr* condition);
    // One conjunct; the parts it is taken apart into go onto pending, the next to place at the back.
    void PlaceConjunct(AEBooleanExpr* condition, std::vector<AEBooleanExpr*>& pending);
    void ProcessNot(AEBooleanExpr* negation, std::vector<AEBooleanExpr*>& pending);
    void PlaceByRelations(AEBooleanExpr* condition);
    // The relations the condition's columns name (outer references left out); holdsSubquery, when
    // given, tells whether a subquery stands inside it.
    RelationMap CollectTableNames(AEBooleanExpr* condition, bool* holdsSubquery = nullptr);
    void FindTargetAndPush(AEBooleanExpr* condition, const RelationMap& relations);
    bool CheckJoin(AERelationalExpr* join, JoinRecord& record);
    void HandleOuterJoinCondition(AERelationalExpr* join, int32_t joinType, AEBooleanExpr* condition);
    void MarkPreservedSideConditions(AEBooleanExpr* condition);
    bool ReferencesPreservedSide(AEBooleanExpr* condition);
    bool IsDisjointFromPreservedSide(const RelationMap& relations) const;
    void ConvertJoins(AEStatement* statement);

    // The number of the relation's name, the same for every relation of that name. Names are made once
    // per relation and pass: a relation's name is text made of three parts, and the placement of each
    // condition asks for the names of every relation below its home.
    uint32_t RelationId(AERelationalExpr* relation);
    const OperandRelations& RelationsOfOperands(AERelationalExpr* join);

    static bool AllFound(const RelationMap& relations);
    // Marks the condition and every condition below it: a condition kept whole keeps its parts too.
    static void MarkProcessed(AEBooleanExpr* condition);

    // The record of the join being checked, reused from one join to the next.
    JoinRecord m_joinRecord;
    AENode* m_scopeRoot = nullptr;
    // The relational node nearest above the condition being placed, or the scope root when none is.
    // Taking a conjunct out of an AND leaves the others where they were, so all share it.
    AENode* m_home = nullptr;
    // Subqueries whose conditions are placed already: a value shared by two places is placed once.
    std::set<const AENode*> m_subqueriesDone;
    std::set<uint32_t> m_preservedNames;
    std::unordered_map<const AENode*, uint32_t> m_relationIds;
    std::map<Support::orvex_wstring, uint32_t> m_nameIds;
    std::unordered_map<const AENode*, OperandRelations> m_operandRelations;
    DSIExtDataEngineContext* m_context;
    DSIExtPassdownInformation* m_information;
    const SECancelFlag* m_cancelFlag;
};

}  // namespace Orvex::SQLEngine
