// SQLizerScopeTracker: before every generation, assigns each algebra node to the SELECT block
// (generator scope) it is written in, opens the derived tables the server needs, and moves the
// writer's current scope while the text is written.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {
class AENode;
class AEStatement;
}  // namespace Orvex::SQLEngine

namespace Orvex::SparkODBC {

class SQLizerAliasManager;
class SQLizerClauseStack;
class SQLizerRelationPolicy;
class SQLizerScope;

class SQLizerScopeTracker {
public:
    // None of the three is owned; the tree must outlive every analysis.
    SQLizerScopeTracker(SQLEngine::AEStatement* root, SQLizerClauseStack* clauses,
                        SQLizerRelationPolicy* policy);
    ~SQLizerScopeTracker();
    SQLizerScopeTracker(const SQLizerScopeTracker&) = delete;
    SQLizerScopeTracker& operator=(const SQLizerScopeTracker&) = delete;

    // Not owned; the generator sets it once after construction.
    void SetAliasManager(SQLizerAliasManager* aliases) { m_aliases = aliases; }
    SQLizerAliasManager* GetAliasManager() const { return m_aliases; }
    void SetRoot(SQLEngine::AEStatement* root) { m_root = root; }

    // Forgets the last analysis and analyses the root anew.
    void Reset();

    void SetScopeOpeningNodeTypes(const std::set<int32_t>& types) { m_scopeOpeningTypes = types; }
    void SetAliasReferenceClauses(const std::set<int32_t>& clauses) { m_aliasReferenceClauses = clauses; }

    // Null for a node the analysis did not meet.
    SQLizerScope* GetScopeOf(const SQLEngine::AENode* node) const;
    SQLizerScope* GetOpenedScope(const SQLEngine::AENode* node) const;
    SQLizerScope* GetCurrentScope() const { return m_currentScope; }
    SQLizerScope* GetRootScope() const { return m_rootScope; }
    // 0 when the node belongs to no class; classes number from 1.
    uint64_t GetColumnClass(const SQLEngine::AENode* node) const;

    bool IsInCurrentScope(const SQLEngine::AENode* node) const;
    bool IsAliasReferenceClause() const;
    bool IsBlockNodeType(const SQLEngine::AENode* node) const;
    bool OpensScope(const SQLEngine::AENode* node) const;
    // A table or subquery recorded as a source relation of its scope.
    bool IsScopeSource(const SQLEngine::AENode* node) const;
    // A value expression among the current scope's select items.
    bool IsCurrentScopeSelectItem(const SQLEngine::AENode* node) const;
    // Only block node types can be written as derived tables; others are left alone.
    void MarkSynthetic(SQLEngine::AENode* node);
    bool IsSynthetic(const SQLEngine::AENode* node) const { return m_syntheticNodes.count(node) != 0; }
    // A marked node whose derived table is not the current scope yet.
    bool IsSyntheticEntry(const SQLEngine::AENode* node) const;

    void EnterScopeOf(SQLEngine::AENode* node);
    void EnterSyntheticScope(SQLEngine::AENode* node);
    void LeaveScopeOf(SQLEngine::AENode* node);
    void StepToSyntheticParent(SQLEngine::AENode* node);

private:
    void Analyze(SQLEngine::AENode* node);
    void AnalyzeNested(SQLEngine::AENode* node);
    void SetScopeFlags(SQLEngine::AENode* node, SQLizerScope* scope);
    void BuildColumnClasses(SQLEngine::AENode* setOperation);
    void AddLeafColumnsToClasses(SQLEngine::AENode* relation, uint64_t firstClass);
    void RecordInScope(SQLEngine::AENode* node, SQLizerScope* scope);
    void CloseScope(SQLizerScope* scope);
    void PropagateJoinedRelationColumns();

    std::vector<Support::AutoPtr<SQLizerScope>> m_scopes;
    std::set<int32_t> m_scopeOpeningTypes;
    // Asked for every node written: hashed, since the order of nodes never matters here.
    std::unordered_map<const SQLEngine::AENode*, SQLizerScope*> m_scopeOfNode;
    std::set<int32_t> m_aliasReferenceClauses;
    std::unordered_set<const SQLEngine::AENode*> m_syntheticNodes;
    std::set<int32_t> m_blockNodeTypes;
    // The output column i of every branch of an outermost set operation shares one class, so that
    // the branches' select items can share one alias.
    std::unordered_map<const SQLEngine::AENode*, uint64_t> m_classOfColumn;
    uint64_t m_classCount = 0;
    SQLizerClauseStack* m_clauses;
    SQLEngine::AEStatement* m_root;
    SQLizerScope* m_rootScope = nullptr;
    SQLizerScope* m_currentScope = nullptr;
    SQLizerAliasManager* m_aliases = nullptr;
    SQLizerRelationPolicy* m_policy;
    std::vector<SQLEngine::AENode*> m_joinedRelationColumns;
    std::unordered_map<const SQLEngine::AENode*, SQLizerScope*> m_openedScopes;
};

}  // namespace Orvex::SparkODBC
