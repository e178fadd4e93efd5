#include "SQLEngine/AEProcessor/AEBuilder/AETableSymbols.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "DSI/IColumn.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/QualifiedColumnNameView.h"
#include "SQLEngine/DSIExt/DSIExtNameKey.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kTableSymbolsUnit = "AEBuilder\\AETableSymbols";

constexpr std::size_t kTableSymbolsPairwiseLimit = 32;

// FNV-1a over the code units, with the high half folded into the low bits the mask keeps: column names
// are short, and hashing them inline costs a few instructions each.
std::size_t TableSymbolsSlotOf(std::u16string_view key, std::size_t capacity) {
    uint64_t hash = 14695981039346656037ull;
    for (const char16_t unit : key) {
        hash = (hash ^ unit) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32)) & (capacity - 1);
}

bool IsGivenSymbolPart(const orvex_wstring& part) {
    return part.GetLength() > 0;
}

// Appends the key of a name's units to the text and answers its length; no units (NULL) give the empty
// key. The units are read from the name's own buffer: the name is not copied.
template <class Text>
uint32_t AppendSymbolKey(Text& text, const char16_t* units, int32_t length, bool caseSensitive) {
    if (units == nullptr) {
        return 0;
    }
    const std::size_t start = text.GetSize();
    int32_t written = DSIExtNameKey::Write(units, length, caseSensitive, text.Extend(length), length);
    if (written < length) {
        text.Resize(start + static_cast<std::size_t>(written));
    } else if (written > length) {
        text.Resize(start);
        written = DSIExtNameKey::Write(units, length, caseSensitive, text.Extend(written), written);
    }
    return static_cast<uint32_t>(written);
}

// The key of a name sought, written to room that the caller keeps while it looks.
template <class Text>
std::u16string_view SoughtSymbolKey(Text& room, const orvex_wstring& name, bool caseSensitive) {
    const uint32_t length = AppendSymbolKey(room, name.GetConstBuffer(), name.GetLength(), caseSensitive);
    return std::u16string_view(room.GetData(), length);
}

}  // namespace

AETableSymbols::AETableSymbols(bool caseSensitive) : m_caseSensitive(caseSensitive) {}

void AETableSymbols::Add(AENamedRelationalExpr* relation) {
    if (relation == nullptr) {
        ThrowSEInvalidArgument(kTableSymbolsUnit, __LINE__);
    }
    const Mark mark{m_relationKeys.GetSize(), m_columnKeys.GetSize(), m_keyText.GetSize(), m_slots.size()};
    try {
        m_relationKeys.PushBack(AppendKeys(relation));
        m_relations.PushBack(relation);
    } catch (...) {
        m_relations.Resize(mark.relations);
        m_relationKeys.Resize(mark.relations);
        m_columnKeys.Resize(mark.columns);
        m_keyText.Resize(mark.text);
        m_slots.resize(mark.slots);
        throw;
    }
}

AETableSymbols::RelationKeys AETableSymbols::AppendKeys(AENamedRelationalExpr* relation) {
    orvex_wstring referenceName;
    relation->GetTableName(referenceName);
    RelationKeys keys{};
    keys.isTableNameNull = referenceName.IsNull();
    const KeySpan tableKey = AppendKey(referenceName.GetConstBuffer(), referenceName.GetLength());
    keys.tableKeyStart = tableKey.start;
    keys.tableKeyLength = tableKey.length;
    // A block's first relation has no name to clash with, and nearly every block has one relation.
    if (m_relations.GetSize() != 0 && ContainsName(referenceName, KeyOf(tableKey))) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::TableOrCorNameNotUnique), {referenceName});
    }
    const uint16_t count = relation->GetColumnCount();
    keys.firstColumn = static_cast<uint32_t>(m_columnKeys.GetSize());
    keys.columnCount = count;
    m_columnKeys.Resize(keys.firstColumn + count);
    // The filter of FirstRepeatedColumn, made as the keys are written: a narrow relation whose keys all
    // have a bit of their own repeats no name, and then needs no second pass.
    uint64_t seen = 0;
    bool maybeRepeated = false;
    for (uint16_t i = 0; i < count; ++i) {
        // Read in place: a counted copy of every name would cost two atomic updates each.
        const orvex_wstring& columnName = relation->GetColumn(i)->ReadName();
        const int32_t length = columnName.GetLength();
        if (length <= 0) {
            throw SESqlErrorException(
                SESqlError(SESqlErrorId::NoColumnNameSpecified),
                {Support::NumberConverter::ConvertUInt32ToWString(static_cast<uint32_t>(i) + 1),
                 referenceName});
        }
        const KeySpan key = AppendKey(columnName.GetConstBuffer(), length);
        m_columnKeys[keys.firstColumn + i] = key;
        const uint64_t bit = SymbolKeyBit(m_keyText.GetData(), key);
        maybeRepeated |= (seen & bit) != 0;
        seen |= bit;
    }
    const bool narrow = count <= kTableSymbolsPairwiseLimit;
    const uint16_t duplicateFirst = narrow && !maybeRepeated ? AE_NO_COLUMN : FirstRepeatedColumn(keys);
    if (duplicateFirst != AE_NO_COLUMN) {
        orvex_wstring columnName;
        relation->GetColumn(duplicateFirst)->GetName(columnName);
        throw SESqlErrorException(SESqlError(SESqlErrorId::DuplicatedColumnName),
                                  {columnName, referenceName});
    }
    return keys;
}

AETableSymbols::KeySpan AETableSymbols::AppendKey(const char16_t* units, int32_t length) {
    const uint32_t start = static_cast<uint32_t>(m_keyText.GetSize());
    return KeySpan{start, AppendSymbolKey(m_keyText, units, length, m_caseSensitive)};
}

uint16_t AETableSymbols::FirstRepeatedColumn(RelationKeys& relation) {
    const uint16_t count = relation.columnCount;
    uint16_t first = AE_NO_COLUMN;
    if (count <= kTableSymbolsPairwiseLimit) {
        const KeySpan* spans = &m_columnKeys[relation.firstColumn];
        const char16_t* text = m_keyText.GetData();
        // A key whose bit is not set yet repeats none of the keys passed.
        uint64_t seen = 0;
        for (uint16_t later = 0; later < count; ++later) {
            const KeySpan key = spans[later];
            const uint64_t bit = SymbolKeyBit(text, key);
            const bool maybeRepeated = (seen & bit) != 0;
            seen |= bit;
            for (uint16_t earlier = 0; maybeRepeated && earlier < later && earlier < first; ++earlier) {
                if (spans[earlier].length == key.length &&
                    IsSameKey(text + spans[earlier].start, text + key.start, key.length)) {
                    first = earlier;
                    break;
                }
            }
        }
        return first;
    }
    // A wide relation goes through an open-addressed set of the positions seen, so that it stays linear
    // and allocates once, not per name. Each slot holds the position of the first column with its key;
    // AE_NO_COLUMN is never a position.
    std::size_t capacity = 1;
    while (capacity < std::size_t{count} * 2) {
        capacity <<= 1;
    }
    relation.firstSlot = static_cast<uint32_t>(m_slots.size());
    relation.slotCount = static_cast<uint32_t>(capacity);
    m_slots.resize(m_slots.size() + capacity, AE_NO_COLUMN);
    uint16_t* slots = m_slots.data() + relation.firstSlot;
    for (uint16_t i = 0; i < count; ++i) {
        const std::u16string_view key = ColumnKey(relation, i);
        std::size_t slot = TableSymbolsSlotOf(key, capacity);
        while (slots[slot] != AE_NO_COLUMN && ColumnKey(relation, slots[slot]) != key) {
            slot = (slot + 1) & (capacity - 1);
        }
        if (slots[slot] == AE_NO_COLUMN) {
            slots[slot] = i;
        } else if (slots[slot] < first) {
            first = slots[slot];
        }
    }
    return first;
}

bool AETableSymbols::FindQColumn(const QualifiedColumnNameView& name, AEColumnInfo& out_info) const {
    return FindQColumnIn(0, m_relations.GetSize(), name, out_info);
}

bool AETableSymbols::FindQColumnAmong(std::size_t first, std::size_t count,
                                      const QualifiedColumnNameView& name, AEColumnInfo& out_info) const {
    if (first > m_relations.GetSize() || count > m_relations.GetSize() - first) {
        ThrowSEInvalidArgument(kTableSymbolsUnit, __LINE__);
    }
    return FindQColumnIn(first, count, name, out_info);
}

bool AETableSymbols::FindQColumnIn(std::size_t first, std::size_t count, const QualifiedColumnNameView& name,
                                   AEColumnInfo& out_info) const {
    const bool qualified = IsGivenSymbolPart(name.m_tableName);
    if (!qualified && (IsGivenSymbolPart(name.m_catalogName) || IsGivenSymbolPart(name.m_schemaName))) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::MultiPartColNameNotBound),
                                  {AEUtils::GetQualifiedColumnName(name)});
    }
    // A qualifier of the table alone is matched by key; schema and catalog parts go the full way.
    const bool tableOnly =
        qualified && !IsGivenSymbolPart(name.m_schemaName) && !IsGivenSymbolPart(name.m_catalogName);
    // Both keys share one room: the column's first, the table's behind it. Views are taken once both
    // are written, as the second may move the room to the heap.
    TextBuffer keyRoom;
    const uint32_t keyLength = AppendSymbolKey(keyRoom, name.m_columnName.GetConstBuffer(),
                                               name.m_columnName.GetLength(), m_caseSensitive);
    const uint32_t tableKeyLength = tableOnly ? AppendSymbolKey(keyRoom, name.m_tableName.GetConstBuffer(),
                                                                name.m_tableName.GetLength(), m_caseSensitive)
                                              : 0;
    // Every column has a name (Add refuses unnamed ones), so an empty one finds nothing.
    const std::u16string_view key(keyRoom.GetData(), keyLength);
    const std::u16string_view tableKey(keyRoom.GetData() + keyLength, tableKeyLength);
    uint32_t matches = 0;
    for (std::size_t position = first; position < first + count; ++position) {
        AENamedRelationalExpr* relation = m_relations[position];
        if (qualified) {
            const bool byKey = tableOnly && !m_relationKeys[position].isTableNameNull;
            if (byKey ? TableKey(m_relationKeys[position]) != tableKey
                      : !relation->MatchesQualifier(name, m_caseSensitive)) {
                continue;
            }
        }
        const RelationKeys& keys = m_relationKeys[position];
        const uint16_t index = keys.slotCount == 0 ? FindNarrowKey(keys, key) : FindWideKey(keys, key);
        if (index != AE_NO_COLUMN) {
            out_info.m_namedRelation = relation;
            out_info.m_columnNumber = index;
            ++matches;
        } else if (qualified) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::MultiPartColNameNotBound),
                                      {AEUtils::GetQualifiedColumnName(name)});
        }
    }
    if (matches > 1) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::NonUniqueColRef),
                                  {AEUtils::GetQualifiedColumnName(name)});
    }
    return matches == 1;
}

uint16_t AETableSymbols::FindWideKey(const RelationKeys& relation, std::u16string_view key) const {
    const uint16_t* slots = m_slots.data() + relation.firstSlot;
    const std::size_t mask = relation.slotCount - 1;
    for (std::size_t slot = TableSymbolsSlotOf(key, relation.slotCount); slots[slot] != AE_NO_COLUMN;
         slot = (slot + 1) & mask) {
        if (ColumnKey(relation, slots[slot]) == key) {
            return slots[slot];
        }
    }
    return AE_NO_COLUMN;
}

bool AETableSymbols::ContainsName(const orvex_wstring& name) const {
    TextBuffer keyRoom;
    return ContainsName(name, SoughtSymbolKey(keyRoom, name, m_caseSensitive));
}

bool AETableSymbols::ContainsName(const orvex_wstring& name, std::u16string_view key) const {
    const bool byKey = !name.IsNull();
    orvex_wstring referenceName;
    for (std::size_t i = 0; i < m_relations.GetSize(); ++i) {
        if (byKey && !m_relationKeys[i].isTableNameNull) {
            if (TableKey(m_relationKeys[i]) == key) {
                return true;
            }
            continue;
        }
        m_relations[i]->GetTableName(referenceName);
        if (referenceName.IsEqual(name, m_caseSensitive)) {
            return true;
        }
    }
    return false;
}

}  // namespace Orvex::SQLEngine
