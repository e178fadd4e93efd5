// SQLizerRelationPolicy: lets a generator take part in the scope tracker's walk (which nodes become
// derived tables, which join conditions move to WHERE); the base takes no part.
#pragma once

namespace Orvex::SQLEngine {
class AENode;
}  // namespace Orvex::SQLEngine

namespace Orvex::SparkODBC {

class SQLizerOptions;
class SQLizerScope;
class SQLizerScopeTracker;

class SQLizerRelationPolicy {
public:
    SQLizerRelationPolicy() = default;
    virtual ~SQLizerRelationPolicy();
    SQLizerRelationPolicy(const SQLizerRelationPolicy&) = delete;
    SQLizerRelationPolicy& operator=(const SQLizerRelationPolicy&) = delete;

    // Before the node's scope is decided.
    virtual void BeforeScopeAssignment(SQLEngine::AENode* node);
    virtual void AfterScopeAssignment(SQLEngine::AENode* node, SQLizerScope* scope);
    // When the walk leaves a scope it opened, after the scope's aliases are made.
    virtual void OnScopeExit(SQLizerScope* scope);

    // A column of a relation that stands directly under a join.
    bool IsJoinedRelationColumn(const SQLEngine::AENode* node) const;
    // Such a column whose relation lies in a derived table the generator added.
    bool IsQualifiedJoinColumn(const SQLEngine::AENode* node) const;

    // Set by the generator's constructor; not owned.
    void SetOptions(SQLizerOptions* options) { m_options = options; }
    void SetScopeTracker(SQLizerScopeTracker* tracker) { m_tracker = tracker; }

protected:
    SQLizerOptions* GetOptions() const { return m_options; }
    SQLizerScopeTracker* GetScopeTracker() const { return m_tracker; }

private:
    SQLizerOptions* m_options = nullptr;
    SQLizerScopeTracker* m_tracker = nullptr;
};

}  // namespace Orvex::SparkODBC
