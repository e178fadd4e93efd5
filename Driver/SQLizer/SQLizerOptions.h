// SQLizerOptions: the small-integer switches that shape the generated text (AS before aliases, aliases
// for tables and select items, DISTINCT suppression, shared aliases per column class).
#pragma once

#include <cstdint>
#include <set>

namespace Orvex::SparkODBC {

class SQLizerScopeTracker;

enum SQLizerOption : int32_t {
    // "AS" between a table in FROM and its alias.
    SQLIZER_OPT_TABLE_ALIAS_AS = 0,
    // "AS" between a subquery or derived table and its alias.
    SQLIZER_OPT_SUBQUERY_ALIAS_AS = 1,
    // A table named with a catalog or schema gets an alias made from schema and table name.
    SQLIZER_OPT_QUALIFIED_TABLE_ALIAS = 2,
    // Every select item gets an alias; derived tables list their columns item by item.
    SQLIZER_OPT_SELECT_ITEM_ALIAS = 3,
    // DISTINCT is never written.
    SQLIZER_OPT_NO_DISTINCT = 4,
    // Values of one column class share one alias.
    SQLIZER_OPT_COLUMN_CLASS_ALIAS = 5,
};

class SQLizerOptions {
public:
    // The tracker is not owned; through it an option may also hold in the current scope only.
    explicit SQLizerOptions(SQLizerScopeTracker* tracker);

    void Add(int32_t option) { m_options.insert(option); }
    void Remove(int32_t option) { m_options.erase(option); }
    // In the generator's own set, or in the current scope's own options.
    bool IsPresent(int32_t option) const;

private:
    std::set<int32_t> m_options;
    SQLizerScopeTracker* m_tracker;
};

}  // namespace Orvex::SparkODBC
