#include "Driver/SQLizer/SQLizerScope.h"

#include <algorithm>

#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SparkODBC {

using SQLEngine::AENode;

namespace {

bool ScopeListHolds(const SQLizerScope::NodeList& list, const AENode* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

void ScopeListAdd(SQLizerScope::NodeList& list, AENode* node) {
    if (!ScopeListHolds(list, node)) {
        list.push_back(node);
    }
}

}  // namespace

SQLizerScope::SQLizerScope(SQLizerScopeTracker* tracker, SQLizerScope* parent)
    : m_tracker(tracker), m_parent(parent) {}

SQLizerScope::~SQLizerScope() = default;

bool SQLizerScope::IsParenthesized() const {
    return false;
}
bool SQLizerScope::IsSourceParenthesized() const {
    return false;
}
bool SQLizerScope::IsSynthetic() const {
    return false;
}

void SQLizerScope::AddAdditionalSelectItem(AENode* node) {
    ScopeListAdd(m_additionalSelectItems, node);
}
void SQLizerScope::AddDeferredJoin(AENode* join) {
    ScopeListAdd(m_deferredJoins, join);
}
bool SQLizerScope::IsDeferredJoin(const AENode* join) const {
    return ScopeListHolds(m_deferredJoins, join);
}
void SQLizerScope::AddSourceRelation(AENode* relation) {
    ScopeListAdd(m_sourceRelations, relation);
}
bool SQLizerScope::IsSourceRelation(const AENode* relation) const {
    return ScopeListHolds(m_sourceRelations, relation);
}
void SQLizerScope::AddSelectItem(AENode* item) {
    ScopeListAdd(m_selectItems, item);
}
bool SQLizerScope::IsSelectItem(const AENode* item) const {
    return ScopeListHolds(m_selectItems, item);
}

const std::string* SQLizerScope::FindAlias(const AENode* node) const {
    const auto found = m_aliases.find(node);
    return found == m_aliases.end() ? nullptr : &found->second;
}

void SQLizerScope::SetAlias(const AENode* node, const std::string& alias) {
    m_aliases[node] = alias;
}

AENode* SQLizerScope::FindSelectItemByName(SQLEngine::AEColumn* column) const {
    Support::orvex_wstring wanted;
    column->GetName(wanted);
    for (AENode* item : m_selectItems) {
        if (!item->IsValueExpr()) {
            continue;
        }
        // A rename answers its new name and a column its own, through the same face.
        Support::orvex_wstring name;
        item->GetAsValueExpr()->GetName(name);
        if (name == wanted) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace Orvex::SparkODBC
