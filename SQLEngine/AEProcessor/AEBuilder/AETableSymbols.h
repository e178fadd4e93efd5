// AETableSymbols: the named relations a query block's FROM clause introduces, with unique correlation
// names and column names, and the column lookup within the block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AENamedRelationalExpr;
class AENode;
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

    // The same lookup over a run of this block's relations (an ON condition sees only its join's
    // operands); a relation not added here throws "InvalidArgument".
    bool FindQColumnAmong(const std::vector<AENamedRelationalExpr*>& relations,
                          const QualifiedColumnName& name, AEColumnInfo& out_info) const;

    // Whether the node is one of the relations added.
    bool IsAdded(const AENode* node) const;

    // Whether some relation's reference name equals the name under the case rule.
    bool ContainsName(const Support::orvex_wstring& name) const;

    // The relations in the order they were added.
    const std::vector<AENamedRelationalExpr*>& GetRelations() const { return m_relations; }

private:
    // The keys of a relation's column names (the names, or their case folding), kept from the check
    // that they are unique, and for a wide relation an open-addressed set of their positions: a lookup
    // folds the name sought once and compares keys, instead of folding every column name again.
    struct ColumnKeys {
        std::vector<std::u16string> keys;
        // Empty for a narrow relation, which is searched key by key.
        std::vector<uint16_t> slots;
        // The key of the relation's reference name, which is final once added: a qualified column
        // then finds its relation without asking every relation its name and comparing it through
        // the case rules. Unused for a NULL name, which only the full comparison tells apart.
        std::u16string tableKey;
        bool isTableNameNull = false;
    };

    bool FindQColumnIn(const std::vector<AENamedRelationalExpr*>& relations, const QualifiedColumnName& name,
                       AEColumnInfo& out_info) const;
    // The same, with the name's key made already (empty for NULL).
    bool ContainsName(const Support::orvex_wstring& name, const std::u16string& key) const;
    // The position of the column whose key is the key given, or AE_NO_COLUMN.
    static uint16_t FindKey(const ColumnKeys& columns, const std::u16string& key);

    std::vector<AENamedRelationalExpr*> m_relations;
    // One per relation, in the same order.
    std::vector<ColumnKeys> m_columnKeys;
    bool m_caseSensitive;
};

}  // namespace Orvex::SQLEngine
