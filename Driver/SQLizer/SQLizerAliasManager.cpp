#include "Driver/SQLizer/SQLizerAliasManager.h"

#include <unordered_set>

#include "Driver/Core/QuarnUtils.h"
#include "Driver/SQLizer/SQLizerOptions.h"
#include "Driver/SQLizer/SQLizerScope.h"
#include "Driver/SQLizer/SQLizerScopeTracker.h"
#include "Driver/SQLizer/SQLizerSyntheticScope.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex::SparkODBC {

using SQLEngine::AEColumn;
using SQLEngine::AENamedRelationalExpr;
using SQLEngine::AENode;
using SQLEngine::AEProxyColumn;
using SQLEngine::AERelationalExpr;
using SQLEngine::AESubQuery;
using SQLEngine::AETable;
using SQLEngine::AEValueExpr;
using SQLEngine::AEValueList;
using SQLEngine::QualifiedTableName;

namespace {

std::string AliasUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

// The first scope on the way out from the node's scope that holds the target: the target itself, or,
// for a block the target does not enclose (a derived table the generator added beside a correlated
// subquery), the block around both, from where the target reads what that block reads. Null when the
// two share no block.
SQLizerScope* AliasMeetingScope(SQLizerScope* from, SQLizerScope* target) {
    for (SQLizerScope* scope = from; scope != nullptr; scope = scope->GetParent()) {
        if (scope == target) {
            return target;
        }
    }
    std::unordered_set<const SQLizerScope*> path;
    for (SQLizerScope* scope = from; scope != nullptr; scope = scope->GetParent()) {
        path.insert(scope);
    }
    for (SQLizerScope* scope = target; scope != nullptr; scope = scope->GetParent()) {
        if (path.count(scope) != 0) {
            return scope;
        }
    }
    return nullptr;
}

}  // namespace

AENode* SQLizerAliasManager::FindSubQuerySelectItem(AENode* subQuery, uint16_t columnNumber) {
    AENode* relation = subQuery->GetChild(0);
    while (relation != nullptr && relation->IsRelationalExpr() &&
           relation->GetNodeType() != SQLEngine::AE_NT_PROJECT) {
        AERelationalExpr* expr = relation->GetAsRelationalExpr();
        if (expr->IsBinaryRelationalExpr() || expr->IsUnaryRelationalExpr()) {
            relation = relation->GetChild(0);
        } else {
            return nullptr;
        }
    }
    if (relation == nullptr || relation->GetNodeType() != SQLEngine::AE_NT_PROJECT) {
        return nullptr;
    }
    AENode* list = relation->GetChild(1);
    return columnNumber < list->GetNumChildren() ? list->GetChild(columnNumber) : nullptr;
}

SQLizerAliasManager::SQLizerAliasManager(SQLizerClauseStack* clauses, SQLizerScopeTracker* tracker,
                                         SQLizerOptions* options)
    : m_clauses(clauses), m_tracker(tracker), m_options(options) {}

// Aliases are made of hexadecimal digits of the base only, so that no name an application chooses can
// end the alias and add text of its own to the statement.
void SQLizerAliasManager::MakeUniqueAlias(const std::string& base, std::string& out_alias) {
    std::string hex;
    QuarnUtils::BinaryToHex(base, hex);
    const std::string stem = "C_" + hex;
    std::string candidate = stem;
    while (m_usedNames.count(candidate) != 0) {
        candidate = stem + "_" + std::to_string(m_collisionCounter);
        ++m_collisionCounter;
    }
    m_usedNames.insert(candidate);
    out_alias = candidate;
}

void SQLizerAliasManager::Reset() {
    m_usedNames.clear();
    m_classAliases.clear();
    m_collisionCounter = 0;
}

void SQLizerAliasManager::AssignColumnAlias(SQLizerScope* scope, AENode* node) {
    std::string alias;
    MakeUniqueAlias("C", alias);
    scope->SetAlias(ResolveProxy(node), alias);
}

void SQLizerAliasManager::AssignValueAlias(AENode* node) {
    AENode* value = ResolveProxy(node);
    std::string alias;
    const uint64_t columnClass = m_tracker->GetColumnClass(node);
    if (m_options->IsPresent(SQLIZER_OPT_COLUMN_CLASS_ALIAS) && columnClass != 0) {
        auto found = m_classAliases.find(columnClass);
        if (found == m_classAliases.end()) {
            MakeUniqueAlias("C", alias);
            m_classAliases.emplace(columnClass, alias);
        } else {
            alias = found->second;
        }
    } else if (value->GetNodeType() == SQLEngine::AE_NT_RENAME) {
        Support::orvex_wstring name;
        value->GetAsValueExpr()->GetName(name);
        MakeUniqueAlias(AliasUtf8(name), alias);
    } else if (m_options->IsPresent(SQLIZER_OPT_SELECT_ITEM_ALIAS)) {
        MakeUniqueAlias("C", alias);
    } else {
        return;
    }
    m_tracker->GetCurrentScope()->SetAlias(value, alias);
}

void SQLizerAliasManager::AssignRelationAlias(AENode* node) {
    std::string alias;
    if (node->GetNodeType() == SQLEngine::AE_NT_TABLE) {
        AENamedRelationalExpr* table = node->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
        QualifiedTableName name;
        table->GetQualifiedName(name);
        if (name.m_catalogName.GetLength() == 0 && name.m_schemaName.GetLength() == 0) {
            MakeUniqueAlias(AliasUtf8(name.m_tableName), alias);
        } else if (m_options->IsPresent(SQLIZER_OPT_QUALIFIED_TABLE_ALIAS)) {
            MakeUniqueAlias(AliasUtf8(name.m_schemaName) + "_" + AliasUtf8(name.m_tableName), alias);
        }
    } else if (node->GetNodeType() == SQLEngine::AE_NT_SUBQUERY) {
        MakeUniqueAlias(AliasUtf8(node->GetAsRelationalExpr()->GetAsSubQuery()->GetCorrelationName()), alias);
    }
    if (!alias.empty()) {
        m_tracker->GetCurrentScope()->SetAlias(node, alias);
    }
}

AENode* SQLizerAliasManager::ResolveProxy(AENode* node) {
    while (node != nullptr && node->GetNodeType() == SQLEngine::AE_NT_PROXY_COLUMN) {
        AEValueExpr* expression = node->GetAsValueExpr()->GetAsProxyColumn()->GetExpression();
        if (expression == nullptr) {
            break;
        }
        node = expression;
    }
    return node;
}

bool SQLizerAliasManager::GetOwnAlias(AENode* node, std::string& out_alias) {
    if (!node->IsValueExpr() && !m_tracker->IsScopeSource(node)) {
        return false;
    }
    AENode* key = node->IsValueExpr() ? ResolveProxy(node) : node;
    const SQLizerScope* scope = m_tracker->GetCurrentScope();
    const std::string* alias = scope != nullptr ? scope->FindAlias(key) : nullptr;
    if (alias == nullptr) {
        return false;
    }
    out_alias += *alias;
    return true;
}

bool SQLizerAliasManager::GetAliasFromScopes(AENode* node, SQLizerScope* target, std::string& out_alias) {
    const bool isSource = m_tracker->IsScopeSource(node);
    if (!node->IsValueExpr() && !isSource) {
        return false;
    }
    AENode* key = node->IsValueExpr() ? ResolveProxy(node) : node;
    SQLizerScope* scope = m_tracker->GetScopeOf(key);
    if (key->GetNodeType() == SQLEngine::AE_NT_COLUMN && scope == target) {
        AENamedRelationalExpr* relation = key->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
        SQLizerScope* inner = relation != nullptr ? m_tracker->GetOpenedScope(relation) : nullptr;
        if (inner != nullptr && relation->GetNodeType() == SQLEngine::AE_NT_SUBQUERY) {
            // By position first: derived column names rename the items without changing their place.
            AENode* item =
                FindSubQuerySelectItem(relation, key->GetAsValueExpr()->GetAsColumn()->GetColumnNum());
            if (item == nullptr || !inner->IsSelectItem(item)) {
                item = inner->FindSelectItemByName(key->GetAsValueExpr()->GetAsColumn());
            }
            if (item != nullptr) {
                scope = inner;
                key = item;
            }
        }
    }
    SQLizerScope* meeting = AliasMeetingScope(scope, target);
    std::string candidate;
    bool isFound = false;
    SQLizerScope* left = nullptr;
    while (scope != nullptr) {
        if (isSource && left != nullptr && left->IsSynthetic()) {
            candidate = static_cast<SQLizerSyntheticScope*>(left)->GetAlias();
            isFound = true;
        }
        if (scope == meeting) {
            break;
        }
        if (const std::string* alias = scope->FindAlias(key)) {
            candidate = *alias;
            isFound = true;
        }
        left = scope;
        scope = scope->GetParent();
    }
    if (scope == nullptr || !isFound) {
        return false;
    }
    out_alias += candidate;
    return true;
}

bool SQLizerAliasManager::GetAlias(AENode* node, std::string& out_alias) {
    SQLizerScope* current = m_tracker->GetCurrentScope();
    if (node->IsValueExpr()) {
        AENode* value = ResolveProxy(node);
        if ((!m_tracker->IsInCurrentScope(value) || m_tracker->IsAliasReferenceClause()) &&
            GetOwnAlias(value, out_alias)) {
            return true;
        }
        return GetAliasFromScopes(value, current, out_alias);
    }
    if (GetAliasFromScopes(node, current, out_alias)) {
        return true;
    }
    SQLizerScope* defining = m_tracker->GetScopeOf(node);
    for (SQLizerScope* scope = current; scope != nullptr && defining != nullptr; scope = scope->GetParent()) {
        if (scope == defining) {
            if (const std::string* alias = defining->FindAlias(node)) {
                out_alias += *alias;
                return true;
            }
            return false;
        }
    }
    return false;
}

}  // namespace Orvex::SparkODBC
