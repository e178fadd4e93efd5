// AETableSymbols: the named relations a query block's FROM clause introduces, with unique correlation
// names and column names, and the column lookup within the block.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AENamedRelationalExpr;
struct AEColumnInfo;
struct QualifiedColumnName;

class AETableSymbols {
public:
    // caseSensitive: names compare exactly; otherwise after default case folding.
    explicit AETableSymbols(bool caseSensitive);

    bool IsCaseSensitive() const { return m_caseSensitive; }

    // Appends the relation (not owned) once its reference name is new to the block (SQL error 73),
    // and none of its columns is unnamed (61) or named twice (30). A failure leaves the table as it was.
    void Add(AENamedRelationalExpr* relation);

    // True when exactly one relation has the column, with relation and column number in out_info.
    // A qualifier that names a relation lacking the column, or schema/catalog without a table, is SQL
    // error 106; an unqualified name in two relations is 63. No match leaves out_info alone.
    bool FindQColumn(const QualifiedColumnName& name, AEColumnInfo& out_info) const;

    // The same lookup over any run of relations (an ON condition sees only its join's operands).
    static bool FindQColumnIn(const std::vector<AENamedRelationalExpr*>& relations,
                              const QualifiedColumnName& name, bool caseSensitive, AEColumnInfo& out_info);

    // Whether some relation's reference name equals the name under the case rule.
    bool ContainsName(const Support::orvex_wstring& name) const;

    // The relations in the order they were added.
    const std::vector<AENamedRelationalExpr*>& GetRelations() const { return m_relations; }

private:
    std::vector<AENamedRelationalExpr*> m_relations;
    bool m_caseSensitive;
};

}  // namespace Orvex::SQLEngine
