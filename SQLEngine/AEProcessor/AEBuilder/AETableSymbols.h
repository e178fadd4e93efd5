// AETableSymbols: the named relations a query block's FROM clause introduces, with unique correlation
// names and column names, and the column lookup within the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AETree/AEInlineBufferT.h"
#include "SQLEngine/AETree/Value/QualifiedColumnNameView.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AENamedRelationalExpr;
class AENode;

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
    bool FindQColumn(const QualifiedColumnNameView& name, AEColumnInfo& out_info) const;

    // The same lookup over the count relations added from position first on: an ON condition sees
    // only its join's operands, whose relations are added one after another. A run past the relations
    // added throws "InvalidArgument".
    bool FindQColumnAmong(std::size_t first, std::size_t count, const QualifiedColumnNameView& name,
                          AEColumnInfo& out_info) const;

    // Whether some relation's reference name equals the name under the case rule.
    bool ContainsName(const Support::orvex_wstring& name) const;

    // The relations in the order they were added: GetRelationCount of them from GetRelations.
    AENamedRelationalExpr* const* GetRelations() const { return m_relations.GetData(); }
    std::size_t GetRelationCount() const { return m_relations.GetSize(); }

private:
    // Where a relation's keys sit: the keys of its reference name and column names (the names, or
    // their case folding), kept from the check that they are unique, so that a lookup folds the name
    // sought once and compares keys instead of folding every name again. The reference name is final
    // once added, so a qualified column finds its relation by key too.
    struct RelationKeys {
        uint32_t tableKeyStart;
        uint32_t tableKeyLength;
        // The column keys' first entry in m_columnKeys.
        uint32_t firstColumn;
        // A wide relation's open-addressed set of column positions in m_slots; none for a narrow
        // relation, which is searched key by key.
        uint32_t firstSlot;
        uint32_t slotCount;
        uint16_t columnCount;
        // Its key is then unused: a NULL name is told apart only by the full comparison.
        bool isTableNameNull;
    };
    // A key's place in m_keyText.
    struct KeySpan {
        uint32_t start;
        uint32_t length;
    };
    // Room in the object for the relations, columns and name text of a few small tables.
    using TextBuffer = AEInlineBufferT<char16_t, 64>;

    bool FindQColumnIn(std::size_t first, std::size_t count, const QualifiedColumnNameView& name,
                       AEColumnInfo& out_info) const;
    // The same, with the name's key made already (empty for NULL).
    bool ContainsName(const Support::orvex_wstring& name, std::u16string_view key) const;
    // The buffers' sizes before a relation's keys are appended; a refused relation is cut back to them.
    struct Mark {
        std::size_t relations;
        std::size_t columns;
        std::size_t text;
        std::size_t slots;
    };

    // The relation's keys, appended to the buffers; throws the SQL errors Add names.
    RelationKeys AppendKeys(AENamedRelationalExpr* relation);
    // Appends the key of a name's units (none for NULL) to m_keyText.
    KeySpan AppendKey(const char16_t* units, int32_t length);
    std::u16string_view KeyOf(const KeySpan& span) const {
        return std::u16string_view(m_keyText.GetData() + span.start, span.length);
    }
    std::u16string_view TableKey(const RelationKeys& relation) const {
        return KeyOf(KeySpan{relation.tableKeyStart, relation.tableKeyLength});
    }
    std::u16string_view ColumnKey(const RelationKeys& relation, uint16_t column) const {
        return KeyOf(m_columnKeys[relation.firstColumn + column]);
    }
    // The first column (in column order) that a later one repeats, as a pairwise scan finds it, or
    // AE_NO_COLUMN. A wide relation's set of positions is made on the way and kept for lookups.
    uint16_t FirstRepeatedColumn(RelationKeys& relation);
    // A bit of 64 for a key's length and first unit: most keys of a narrow relation have one of their
    // own, so a key whose bit no earlier key set repeats none of them.
    static uint64_t SymbolKeyBit(const char16_t* text, const KeySpan& key) {
        return uint64_t{1} << ((key.length * 7 + (key.length > 0 ? text[key.start] : 0)) & 63);
    }
    // The position of the column whose key is the key given, or AE_NO_COLUMN. A narrow relation is
    // scanned key by key, in the header so that a lookup runs it without a call.
    uint16_t FindNarrowKey(const RelationKeys& relation, std::u16string_view key) const {
        const KeySpan* spans = &m_columnKeys[relation.firstColumn];
        const char16_t* text = m_keyText.GetData();
        for (uint16_t i = 0; i < relation.columnCount; ++i) {
            if (spans[i].length == key.size() && IsSameKey(text + spans[i].start, key.data(), key.size())) {
                return i;
            }
        }
        return AE_NO_COLUMN;
    }
    // Keys are short, and most pairs differ in length or at the first unit: a plain loop beats a call.
    static bool IsSameKey(const char16_t* left, const char16_t* right, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            if (left[i] != right[i]) {
                return false;
            }
        }
        return true;
    }
    // The same through a wide relation's set of positions.
    uint16_t FindWideKey(const RelationKeys& relation, std::u16string_view key) const;

    // A block names a few relations, so their list needs no allocation of its own.
    AEInlineBufferT<AENamedRelationalExpr*, 4> m_relations;
    // One per relation, in the same order.
    AEInlineBufferT<RelationKeys, 4> m_relationKeys;
    AEInlineBufferT<KeySpan, 16> m_columnKeys;
    TextBuffer m_keyText;
    std::vector<uint16_t> m_slots;
    bool m_caseSensitive;
};

}  // namespace Orvex::SQLEngine
