// SQLizerAliasManager: makes the aliases of the generated text and finds the alias by which a node is
// referred to from a given block.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace Orvex::SQLEngine {
class AENode;
}  // namespace Orvex::SQLEngine

namespace Orvex::SparkODBC {

class SQLizerClauseStack;
class SQLizerOptions;
class SQLizerScope;
class SQLizerScopeTracker;

// Every alias is "C_" followed by the hexadecimal bytes of its base, with "_" and a statement-wide
// counter on collision: the application's own names never reach the text as aliases, whatever they
// hold.
class SQLizerAliasManager {
public:
    // None of the three is owned.
    SQLizerAliasManager(SQLizerClauseStack* clauses, SQLizerScopeTracker* tracker, SQLizerOptions* options);

    // The base is UTF-8 bytes.
    void MakeUniqueAlias(const std::string& base, std::string& out_alias);
    void Reset();

    // A column that a derived table must pass on gets an alias in that table's scope.
    void AssignColumnAlias(SQLizerScope* scope, SQLEngine::AENode* node);
    void AssignValueAlias(SQLEngine::AENode* node);
    void AssignRelationAlias(SQLEngine::AENode* node);

    // The select item that gives a derived table's output column, found below the derived table's set
    // operations (left branch) and one-operand nodes; null when there is none.
    static SQLEngine::AENode* FindSubQuerySelectItem(SQLEngine::AENode* subQuery, uint16_t columnNumber);

    // Follows proxy columns to the expression they stand for.
    static SQLEngine::AENode* ResolveProxy(SQLEngine::AENode* node);

    // Each appends the alias to out_alias and answers true when one is found.
    bool GetOwnAlias(SQLEngine::AENode* node, std::string& out_alias);
    bool GetAliasFromScopes(SQLEngine::AENode* node, SQLizerScope* target, std::string& out_alias);
    bool GetAlias(SQLEngine::AENode* node, std::string& out_alias);

private:
    std::set<std::string> m_usedNames;
    std::map<uint64_t, std::string> m_classAliases;
    SQLizerClauseStack* m_clauses;
    SQLizerScopeTracker* m_tracker;
    SQLizerOptions* m_options;
    uint32_t m_collisionCounter = 0;
};

}  // namespace Orvex::SparkODBC
