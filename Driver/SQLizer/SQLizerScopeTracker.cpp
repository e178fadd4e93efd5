#include "Driver/SQLizer/SQLizerScopeTracker.h"

#include <algorithm>

#include "Driver/SQLizer/SQLizerAliasManager.h"
#include "Driver/SQLizer/SQLizerClauseStack.h"
#include "Driver/SQLizer/SQLizerRelationPolicy.h"
#include "Driver/SQLizer/SQLizerScope.h"
#include "Driver/SQLizer/SQLizerSyntheticScope.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SparkODBC {

using SQLEngine::AEAggregate;
using SQLEngine::AEColumn;
using SQLEngine::AENamedRelationalExpr;
using SQLEngine::AENode;
using SQLEngine::AERelationalExpr;
using SQLEngine::AEStatement;
using SQLEngine::AETop;
using SQLEngine::AEValueExpr;

namespace {

bool TrackerIsSetOperationType(int32_t type) {
    return type == SQLEngine::AE_NT_EXCEPT || type == 16 || type == SQLEngine::AE_NT_UNION;
}

bool TrackerIsSetOperationNode(const AENode* node) {
    return node != nullptr && TrackerIsSetOperationType(node->GetNodeType());
}

// The nearest ancestor that is not a join decides whether a table or subquery is a FROM source.
bool TrackerIsFromSource(const AENode* node) {
    const AENode* ancestor = node->GetParent();
    while (ancestor != nullptr && (ancestor->GetNodeType() == SQLEngine::AE_NT_JOIN ||
                                   ancestor->GetNodeType() == SQLEngine::AE_NT_CROSS_JOIN)) {
        ancestor = ancestor->GetParent();
    }
    if (ancestor == nullptr) {
        return false;
    }
    const int32_t type = ancestor->GetNodeType();
    return type == SQLEngine::AE_NT_AGGREGATE || type == SQLEngine::AE_NT_PROJECT ||
           type == SQLEngine::AE_NT_SELECT;
}

// Whether the scope is the block or one inside it; a scope not known (null) is inside none.
bool TrackerIsWithin(const SQLizerScope* scope, const SQLizerScope* block) {
    for (; scope != nullptr; scope = scope->GetParent()) {
        if (scope == block) {
            return true;
        }
    }
    return false;
}

bool TrackerIsDirectSelectItem(const AENode* node) {
    const AENode* list = node->GetParent();
    return node->IsValueExpr() && list != nullptr && list->GetNodeType() == SQLEngine::AE_NT_VALUE_LIST &&
           list->GetParent() != nullptr && list->GetParent()->GetNodeType() == SQLEngine::AE_NT_PROJECT;
}

}  // namespace

SQLizerScopeTracker::SQLizerScopeTracker(AEStatement* root, SQLizerClauseStack* clauses,
                                         SQLizerRelationPolicy* policy)
    : m_scopeOpeningTypes{SQLEngine::AE_NT_SUBQUERY, SQLEngine::AE_NT_VALUE_SUBQUERY, SQLEngine::AE_NT_INSERT,
                          SQLEngine::AE_NT_QUERY},
      m_aliasReferenceClauses{CLAUSE_ORDER_BY, CLAUSE_TOP_COUNT},
      m_blockNodeTypes{SQLEngine::AE_NT_CROSS_JOIN, SQLEngine::AE_NT_DISTINCT,
                       SQLEngine::AE_NT_EXCEPT,     16,
                       SQLEngine::AE_NT_JOIN,       SQLEngine::AE_NT_PROJECT,
                       SQLEngine::AE_NT_SELECT,     SQLEngine::AE_NT_TOP,
                       SQLEngine::AE_NT_UNION,      SQLEngine::AE_NT_SORT,
                       SQLEngine::AE_NT_TOP_N_SORT},
      m_clauses(clauses),
      m_root(root),
      m_policy(policy) {}

SQLizerScopeTracker::~SQLizerScopeTracker() = default;

void SQLizerScopeTracker::Reset() {
    m_scopes.clear();
    m_scopeOfNode.clear();
    m_syntheticNodes.clear();
    m_classOfColumn.clear();
    m_classCount = 0;
    m_openedScopes.clear();
    m_joinedRelationColumns.clear();
    m_rootScope = nullptr;
    m_currentScope = nullptr;
    if (m_root != nullptr) {
        Analyze(m_root);
    }
    PropagateJoinedRelationColumns();
}

SQLizerScope* SQLizerScopeTracker::GetScopeOf(const AENode* node) const {
    const auto found = m_scopeOfNode.find(node);
    return found == m_scopeOfNode.end() ? nullptr : found->second;
}

SQLizerScope* SQLizerScopeTracker::GetOpenedScope(const AENode* node) const {
    const auto found = m_openedScopes.find(node);
    return found == m_openedScopes.end() ? nullptr : found->second;
}

uint64_t SQLizerScopeTracker::GetColumnClass(const AENode* node) const {
    const auto found = m_classOfColumn.find(node);
    return found == m_classOfColumn.end() ? 0 : found->second;
}

bool SQLizerScopeTracker::IsInCurrentScope(const AENode* node) const {
    return m_currentScope != nullptr && GetScopeOf(node) == m_currentScope;
}

bool SQLizerScopeTracker::IsAliasReferenceClause() const {
    return m_aliasReferenceClauses.count(m_clauses->Top()) != 0;
}

bool SQLizerScopeTracker::IsBlockNodeType(const AENode* node) const {
    return m_blockNodeTypes.count(node->GetNodeType()) != 0;
}

bool SQLizerScopeTracker::OpensScope(const AENode* node) const {
    return m_scopeOpeningTypes.count(node->GetNodeType()) != 0;
}

bool SQLizerScopeTracker::IsScopeSource(const AENode* node) const {
    const int32_t type = node->GetNodeType();
    if (type != SQLEngine::AE_NT_TABLE && type != SQLEngine::AE_NT_SUBQUERY) {
        return false;
    }
    const SQLizerScope* scope = GetScopeOf(node);
    return scope != nullptr && scope->IsSourceRelation(node);
}

bool SQLizerScopeTracker::IsCurrentScopeSelectItem(const AENode* node) const {
    return node->IsValueExpr() && m_currentScope != nullptr && m_currentScope->IsSelectItem(node);
}

void SQLizerScopeTracker::MarkSynthetic(AENode* node) {
    if (IsBlockNodeType(node)) {
        m_syntheticNodes.insert(node);
    }
}

bool SQLizerScopeTracker::IsSyntheticEntry(const AENode* node) const {
    return IsSynthetic(node) && GetScopeOf(node) != m_currentScope;
}

void SQLizerScopeTracker::EnterScopeOf(AENode* node) {
    if (node->IsValueExpr() || IsScopeSource(node) || IsInCurrentScope(node)) {
        return;
    }
    SQLizerScope* scope = GetScopeOf(node);
    if (scope == nullptr) {
        return;
    }
    m_currentScope = scope;
    scope->SetEntryNode(node);
    scope->SetFromOpenedOnEntry(false);
    m_clauses->Push(CLAUSE_STATEMENT);
}

void SQLizerScopeTracker::EnterSyntheticScope(AENode* node) {
    SQLizerScope* scope = GetScopeOf(node);
    m_currentScope = scope;
    scope->SetEntryNode(node);
    m_clauses->Push(CLAUSE_STATEMENT);
    scope->SetFromOpenedOnEntry(!scope->HasProjection());
    if (scope->IsFromOpenedOnEntry()) {
        m_clauses->Push(CLAUSE_FROM);
    }
}

void SQLizerScopeTracker::LeaveScopeOf(AENode* node) {
    if (m_currentScope == nullptr || m_currentScope->GetEntryNode() != node) {
        return;
    }
    m_currentScope->SetEntryNode(nullptr);
    if (m_currentScope->IsFromOpenedOnEntry()) {
        m_currentScope->SetFromOpenedOnEntry(false);
        m_clauses->Pop();
    }
    m_clauses->Pop();
    SQLizerScope* outer = node->GetParent() != nullptr ? GetScopeOf(node->GetParent()) : nullptr;
    m_currentScope = outer != nullptr ? outer : m_currentScope->GetParent();
}

void SQLizerScopeTracker::StepToSyntheticParent(AENode* node) {
    SQLizerScope* scope = GetScopeOf(node);
    if (!IsSynthetic(node) || scope == nullptr) {
        return;
    }
    SQLizerScope* parent = scope->GetParent();
    if (parent != nullptr && parent != m_currentScope && parent->GetParent() == m_currentScope) {
        m_currentScope = parent;
    }
}

// Each branch of a set operation is a SELECT block of its own: its WHERE, its deferred join conditions
// and its sources must not mix with the other branch's.
void SQLizerScopeTracker::Analyze(AENode* node) {
    if (m_rootScope == nullptr) {
        m_scopes.emplace_back(new SQLizerScope(this, nullptr));
        m_rootScope = m_scopes.back().get();
        m_currentScope = m_rootScope;
    }
    m_policy->BeforeScopeAssignment(node);

    SQLizerScope* enclosing = m_currentScope;
    SQLizerScope* opened = nullptr;
    SQLizerScope* nodeScope = m_currentScope;
    if (IsSynthetic(node)) {
        std::string alias;
        m_aliases->MakeUniqueAlias("C", alias);
        // A join, a product or a filter is marked only where it stands as an operand of a join.
        const int32_t type = node->GetNodeType();
        const bool isJoinOperand = type == SQLEngine::AE_NT_JOIN || type == SQLEngine::AE_NT_CROSS_JOIN ||
                                   type == SQLEngine::AE_NT_SELECT;
        m_scopes.emplace_back(new SQLizerSyntheticScope(this, m_currentScope, node, alias, isJoinOperand));
        opened = m_scopes.back().get();
        nodeScope = opened;
    } else if (OpensScope(node) ||
               (TrackerIsSetOperationNode(node->GetParent()) && !TrackerIsSetOperationNode(node))) {
        m_scopes.emplace_back(new SQLizerScope(this, m_currentScope));
        opened = m_scopes.back().get();
        // A set-operation branch is written inside its own block; a subquery stands in the outer one.
        if (!OpensScope(node)) {
            opened->SetSetOperationBranch();
            nodeScope = opened;
        }
    }
    if (opened != nullptr) {
        m_openedScopes[node] = opened;
        m_currentScope->AddChild(opened);
        m_currentScope = opened;
    }
    m_scopeOfNode[node] = nodeScope;
    m_policy->AfterScopeAssignment(node, nodeScope);
    SetScopeFlags(node, nodeScope);
    RecordInScope(node, nodeScope);

    const uint64_t count = node->GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        AENode* child = node->GetChild(i);
        if (child != nullptr) {
            AnalyzeNested(child);
        }
    }
    // A TOP count is held beside the children; a TOP-N sort's count is one of them already.
    if (node->GetNodeType() == SQLEngine::AE_NT_TOP) {
        AENode* topCount = node->GetAsRelationalExpr()->GetAsTop()->GetTopNExpr();
        if (topCount != nullptr) {
            AnalyzeNested(topCount);
        }
    }
    if (opened != nullptr) {
        CloseScope(opened);
        m_currentScope = enclosing;
    }
}

// A level of the tree is a level of the analysis: a deep tree continues on a fresh stack every few
// hundred levels.
void SQLizerScopeTracker::AnalyzeNested(AENode* node) {
    SQLEngine::AEStackExtender::Run([this, node] {
        Analyze(node);
        return true;
    });
}

void SQLizerScopeTracker::SetScopeFlags(AENode* node, SQLizerScope* scope) {
    switch (node->GetNodeType()) {
    case SQLEngine::AE_NT_AGGREGATE:
        if (node->GetAsRelationalExpr()->GetAsAggregate()->HasGroupingList()) {
            scope->SetHasGroupBy();
        }
        break;
    case SQLEngine::AE_NT_DISTINCT:
        scope->SetHasDistinct();
        break;
    case SQLEngine::AE_NT_PROJECT:
        scope->SetHasProjection();
        break;
    case SQLEngine::AE_NT_SELECT:
        if (node->GetChild(0) != nullptr && node->GetChild(0)->GetNodeType() == SQLEngine::AE_NT_AGGREGATE) {
            scope->SetHasHaving();
        } else {
            scope->SetHasWhere();
        }
        break;
    case SQLEngine::AE_NT_TOP:
        scope->SetHasTop();
        break;
    case SQLEngine::AE_NT_TOP_N_SORT:
        scope->SetHasTop();
        scope->SetHasOrderBy();
        break;
    case SQLEngine::AE_NT_SORT:
        scope->SetHasOrderBy();
        break;
    default:
        break;
    }
    if (TrackerIsSetOperationNode(node) && !TrackerIsSetOperationNode(node->GetParent())) {
        BuildColumnClasses(node);
    }
}

void SQLizerScopeTracker::BuildColumnClasses(AENode* setOperation) {
    const uint64_t firstClass = m_classCount + 1;
    m_classCount += setOperation->GetAsRelationalExpr()->GetColumnCount();
    AddLeafColumnsToClasses(setOperation, firstClass);
}

void SQLizerScopeTracker::AddLeafColumnsToClasses(AENode* relation, uint64_t firstClass) {
    if (TrackerIsSetOperationNode(relation)) {
        SQLEngine::AEStackExtender::Run([this, relation, firstClass] {
            AddLeafColumnsToClasses(relation->GetChild(0), firstClass);
            AddLeafColumnsToClasses(relation->GetChild(1), firstClass);
            return true;
        });
        return;
    }
    AERelationalExpr* leaf = relation->GetAsRelationalExpr();
    const uint16_t columns = leaf->GetColumnCount();
    for (uint16_t i = 0; i < columns; ++i) {
        // Only columns that are nodes of the tree (select items) can carry an alias.
        if (auto* column = dynamic_cast<AEValueExpr*>(leaf->GetColumn(i))) {
            m_classOfColumn[column] = firstClass + i;
        }
    }
}

void SQLizerScopeTracker::RecordInScope(AENode* node, SQLizerScope* scope) {
    const int32_t type = node->GetNodeType();
    if ((type == SQLEngine::AE_NT_TABLE || type == SQLEngine::AE_NT_SUBQUERY) && TrackerIsFromSource(node)) {
        scope->AddSourceRelation(node);
    } else if (TrackerIsDirectSelectItem(node)) {
        scope->AddSelectItem(node);
    }
    if (m_policy->IsJoinedRelationColumn(node) &&
        std::find(m_joinedRelationColumns.begin(), m_joinedRelationColumns.end(), node) ==
            m_joinedRelationColumns.end()) {
        m_joinedRelationColumns.push_back(node);
    }
}

void SQLizerScopeTracker::CloseScope(SQLizerScope* scope) {
    for (AENode* relation : scope->GetSourceRelations()) {
        m_aliases->AssignRelationAlias(relation);
    }
    for (SQLizerScope* child : scope->GetChildren()) {
        if (child->IsSynthetic() || child->IsSetOperationBranch()) {
            for (AENode* item : child->GetSelectItems()) {
                scope->AddSelectItem(item);
            }
        }
    }
    // A copy: assigning an alias never adds items, but the list must not move under the loop.
    const SQLizerScope::NodeList items = scope->GetSelectItems();
    for (AENode* item : items) {
        m_aliases->AssignValueAlias(item);
    }
    m_policy->OnScopeExit(scope);
}

// A column of a relation inside a derived table the generator added is read outside it through an
// alias the derived table passes on, block by block, up to the block that reads it: a block that
// does not read it lists it no further, so a chain of joins nested to the right lists each column
// once, not again in every block above it. It goes no further than the first block that is not such a
// derived table either: that block reads it, and a select list of its own would only gain a column its
// readers do not expect (an IN subquery would compare rows of several columns).
void SQLizerScopeTracker::PropagateJoinedRelationColumns() {
    for (AENode* column : m_joinedRelationColumns) {
        AENode* relation = column->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
        SQLizerScope* scope = GetScopeOf(relation);
        if (scope == nullptr || !scope->IsSynthetic()) {
            continue;
        }
        const SQLizerScope* reader = GetScopeOf(column);
        m_scopeOfNode[column] = scope;
        while (scope->IsSynthetic() && !TrackerIsWithin(reader, scope) && scope->GetParent() != nullptr &&
               (scope->GetParent()->IsSynthetic() || scope->GetParent()->HasProjection())) {
            m_aliases->AssignColumnAlias(scope, column);
            scope->AddAdditionalSelectItem(column);
            scope->AddSelectItem(column);
            scope = scope->GetParent();
        }
    }
}

}  // namespace Orvex::SparkODBC
