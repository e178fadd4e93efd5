// AEFilterOptimizer: moves every condition of a query as far down the relational tree as the relations
// it uses allow, one conjunct at a time, and then merges each selection over a cross join into an inner
// join and turns each inner join left with the condition TRUE back into a cross join.
#pragma once

#include <deque>
#include <map>
#include <set>

#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizer.h"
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
class AEFilterOptimizer : public AEOptimizer {
public:
    // Neither is owned; the information may be null (every answer yes).
    AEFilterOptimizer(DSIExtDataEngineContext* context, DSIExtPassdownInformation* information);
    ~AEFilterOptimizer() override;

    void Optimize(AEStatement* statement) override;

private:
    // Relation name (catalog.schema.name) to whether a join operand holds it.
    using RelationMap = std::map<Support::orvex_wstring, bool>;

    struct JoinRecord {
        AERelationalExpr* join;
        bool foundLeft = false;
        bool foundRight = false;
        bool leftPhase = true;
        RelationMap relations;
    };

    // Places every unprocessed condition under root, restarting the walk after each placement; the
    // conditions of each subquery are placed first, within the subquery.
    void ProcessConditions(AENode* root);
    void PlaceCondition(AEBooleanExpr* condition);
    void ProcessAnd(AEBooleanExpr* conjunction);
    void ProcessNot(AEBooleanExpr* negation);
    void PlaceByRelations(AEBooleanExpr* condition);
    RelationMap CollectTableNames(AEBooleanExpr* condition);
    void FindTargetAndPush(AEBooleanExpr* condition, const RelationMap& relations);
    bool CheckJoin(AERelationalExpr* join, JoinRecord& record);
    void HandleOuterJoinCondition(AERelationalExpr* join, int32_t joinType, AEBooleanExpr* condition);
    void MarkPreservedSideConditions(AEBooleanExpr* condition);
    bool ReferencesPreservedSide(AEBooleanExpr* condition);
    bool IsDisjointFromPreservedSide(const RelationMap& relations) const;
    void ConvertJoins(AEStatement* statement);

    static bool AllFound(const RelationMap& relations);
    // Marks the condition and every condition below it: a condition kept whole keeps its parts too.
    static void MarkProcessed(AEBooleanExpr* condition);

    std::deque<Support::AutoPtr<JoinRecord>> m_joinRecords;
    AENode* m_scopeRoot = nullptr;
    // Subqueries whose conditions are placed already; a restarted walk steps over them.
    std::set<const AENode*> m_subqueriesDone;
    std::set<Support::orvex_wstring> m_preservedNames;
    DSIExtDataEngineContext* m_context;
    DSIExtPassdownInformation* m_information;
};

}  // namespace Orvex::SQLEngine
