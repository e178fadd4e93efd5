// SQLizerScope: one SELECT block of the generated text: its sources, select items, aliases, deferred
// join conditions and the clauses it has.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvex::SQLEngine {
class AENode;
class AEColumn;
}  // namespace Orvex::SQLEngine

namespace Orvex::SparkODBC {

class SQLizerScopeTracker;

// The node lists keep the order in which the tracker met the nodes, so the same tree always yields the
// same text; each node is listed once.
class SQLizerScope {
public:
    using NodeList = std::vector<SQLEngine::AENode*>;

    // Neither the tracker nor the parent (none for the outermost block) is owned.
    SQLizerScope(SQLizerScopeTracker* tracker, SQLizerScope* parent);
    virtual ~SQLizerScope();
    SQLizerScope(const SQLizerScope&) = delete;
    SQLizerScope& operator=(const SQLizerScope&) = delete;

    // A derived table is written in parentheses.
    virtual bool IsParenthesized() const;
    // The source of a derived table is written in parentheses.
    virtual bool IsSourceParenthesized() const;
    virtual bool IsSynthetic() const;

    SQLizerScope* GetParent() const { return m_parent; }
    SQLizerScopeTracker* GetTracker() const { return m_tracker; }
    const std::vector<SQLizerScope*>& GetChildren() const { return m_children; }
    void AddChild(SQLizerScope* child) { m_children.push_back(child); }

    // The node through which the writer entered the scope; null while it is not entered.
    SQLEngine::AENode* GetEntryNode() const { return m_entryNode; }
    void SetEntryNode(SQLEngine::AENode* node) { m_entryNode = node; }
    // Only a derived table the generator adds opens its FROM clause on entry; leaving the scope closes
    // what entering it opened, and nothing else.
    bool IsFromOpenedOnEntry() const { return m_isFromOpenedOnEntry; }
    void SetFromOpenedOnEntry(bool isOpened) { m_isFromOpenedOnEntry = isOpened; }

    const NodeList& GetAdditionalSelectItems() const { return m_additionalSelectItems; }
    void AddAdditionalSelectItem(SQLEngine::AENode* node);
    const NodeList& GetDeferredJoins() const { return m_deferredJoins; }
    void AddDeferredJoin(SQLEngine::AENode* join);
    bool IsDeferredJoin(const SQLEngine::AENode* join) const;
    const NodeList& GetSourceRelations() const { return m_sourceRelations; }
    void AddSourceRelation(SQLEngine::AENode* relation);
    bool IsSourceRelation(const SQLEngine::AENode* relation) const;
    const NodeList& GetSelectItems() const { return m_selectItems; }
    void AddSelectItem(SQLEngine::AENode* item);
    bool IsSelectItem(const SQLEngine::AENode* item) const;

    // The block of one branch of a set operation; the set operation lists the branch's select items.
    bool IsSetOperationBranch() const { return m_isSetOperationBranch; }
    void SetSetOperationBranch() { m_isSetOperationBranch = true; }

    // Options that hold inside this scope on top of the generator's own.
    void AddOption(int32_t option) { m_options.insert(option); }
    bool HasOption(int32_t option) const { return m_options.count(option) != 0; }

    // Null when the node has no alias in this scope.
    const std::string* FindAlias(const SQLEngine::AENode* node) const;
    void SetAlias(const SQLEngine::AENode* node, const std::string& alias);

    // The first select item named exactly (case-sensitively) like the column: a rename by its new
    // name, a column by its name, anything else by its column record's name. Null when none is.
    SQLEngine::AENode* FindSelectItemByName(SQLEngine::AEColumn* column) const;

    bool HasTop() const { return m_hasTop; }
    void SetHasTop() { m_hasTop = true; }
    bool HasDistinct() const { return m_hasDistinct; }
    void SetHasDistinct() { m_hasDistinct = true; }
    bool HasOrderBy() const { return m_hasOrderBy; }
    void SetHasOrderBy() { m_hasOrderBy = true; }
    bool HasGroupBy() const { return m_hasGroupBy; }
    void SetHasGroupBy() { m_hasGroupBy = true; }
    bool HasHaving() const { return m_hasHaving; }
    void SetHasHaving() { m_hasHaving = true; }
    bool HasWhere() const { return m_hasWhere; }
    void SetHasWhere() { m_hasWhere = true; }
    bool HasProjection() const { return m_hasProjection; }
    void SetHasProjection() { m_hasProjection = true; }
    bool AreDeferredConditionsWritten() const { return m_deferredConditionsWritten; }
    void SetDeferredConditionsWritten() { m_deferredConditionsWritten = true; }

private:
    NodeList m_additionalSelectItems;
    NodeList m_deferredJoins;
    std::set<int32_t> m_options;
    std::vector<SQLizerScope*> m_children;
    NodeList m_sourceRelations;
    NodeList m_selectItems;
    std::map<const SQLEngine::AENode*, std::string> m_aliases;
    SQLizerScopeTracker* m_tracker;
    SQLizerScope* m_parent;
    SQLEngine::AENode* m_entryNode = nullptr;
    bool m_hasTop = false;
    bool m_hasDistinct = false;
    bool m_hasOrderBy = false;
    bool m_hasGroupBy = false;
    bool m_hasHaving = false;
    bool m_hasWhere = false;
    bool m_hasProjection = false;
    bool m_deferredConditionsWritten = false;
    bool m_isSetOperationBranch = false;
    bool m_isFromOpenedOnEntry = false;
};

}  // namespace Orvex::SparkODBC
