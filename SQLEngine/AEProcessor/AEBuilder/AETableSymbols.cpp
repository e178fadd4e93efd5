#include "SQLEngine/AEProcessor/AEBuilder/AETableSymbols.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "DSI/IColumn.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/QualifiedColumnName.h"
#include "SQLEngine/DSIExt/DSIExtNameKey.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kTableSymbolsUnit = "AEBuilder\\AETableSymbols";

constexpr std::size_t kTableSymbolsPairwiseLimit = 32;
constexpr std::size_t kTableSymbolsRelationRoom = 4;

// FNV-1a over the code units, with the high half folded into the low bits the mask keeps: column names
// are short, and hashing them inline costs a few instructions each.
std::size_t TableSymbolsSlotOf(const std::u16string& key, std::size_t capacity) {
    uint64_t hash = 14695981039346656037ull;
    for (const char16_t unit : key) {
        hash = (hash ^ unit) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32)) & (capacity - 1);
}

// The first name (in column order) that a later one repeats, as a pairwise scan finds it, or
// AE_NO_COLUMN. A wide table goes through an open-addressed set of the positions seen, left in
// out_slots for later lookups, so that it stays linear and allocates once, not per name.
uint16_t FirstRepeatedSymbol(const std::vector<std::u16string>& keys, std::vector<uint16_t>& out_slots) {
    uint16_t first = AE_NO_COLUMN;
    if (keys.size() <= kTableSymbolsPairwiseLimit) {
        for (std::size_t later = 1; later < keys.size(); ++later) {
            for (std::size_t earlier = 0; earlier < later && earlier < first; ++earlier) {
                if (keys[earlier] == keys[later]) {
                    first = static_cast<uint16_t>(earlier);
                    break;
                }
            }
        }
        return first;
    }
    std::size_t capacity = 1;
    while (capacity < keys.size() * 2) {
        capacity <<= 1;
    }
    // Each slot holds the position of the first name with its key; AE_NO_COLUMN is never a position.
    out_slots.assign(capacity, AE_NO_COLUMN);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::size_t slot = TableSymbolsSlotOf(keys[i], capacity);
        while (out_slots[slot] != AE_NO_COLUMN && keys[out_slots[slot]] != keys[i]) {
            slot = (slot + 1) & (capacity - 1);
        }
        if (out_slots[slot] == AE_NO_COLUMN) {
            out_slots[slot] = static_cast<uint16_t>(i);
        } else if (out_slots[slot] < first) {
            first = out_slots[slot];
        }
    }
    return first;
}

bool IsGivenSymbolPart(const orvex_wstring& part) {
    return part.GetLength() > 0;
}

}  // namespace

AETableSymbols::AETableSymbols(bool caseSensitive) : m_caseSensitive(caseSensitive) {}

void AETableSymbols::Add(AENamedRelationalExpr* relation) {
    if (relation == nullptr) {
        ThrowSEInvalidArgument(kTableSymbolsUnit, __LINE__);
    }
    orvex_wstring referenceName;
    relation->GetTableName(referenceName);
    // Made once, for the uniqueness check and for the lookups after it.
    ColumnKeys columns;
    columns.isTableNameNull = referenceName.IsNull();
    if (!columns.isTableNameNull) {
        columns.tableKey = DSIExtNameKey::Make(referenceName, m_caseSensitive);
    }
    if (ContainsName(referenceName, columns.tableKey)) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::TableOrCorNameNotUnique), {referenceName});
    }
    const uint16_t count = relation->GetColumnCount();
    columns.keys.reserve(count);
    orvex_wstring columnName;
    for (uint16_t i = 0; i < count; ++i) {
        relation->GetColumn(i)->GetName(columnName);
        if (!IsGivenSymbolPart(columnName)) {
            throw SESqlErrorException(
                SESqlError(SESqlErrorId::NoColumnNameSpecified),
                {Support::NumberConverter::ConvertUInt32ToWString(static_cast<uint32_t>(i) + 1),
                 referenceName});
        }
        columns.keys.push_back(DSIExtNameKey::Make(columnName, m_caseSensitive));
    }
    const uint16_t duplicateFirst = FirstRepeatedSymbol(columns.keys, columns.slots);
    if (duplicateFirst != AE_NO_COLUMN) {
        relation->GetColumn(duplicateFirst)->GetName(columnName);
        throw SESqlErrorException(SESqlError(SESqlErrorId::DuplicatedColumnName),
                                  {columnName, referenceName});
    }
    // Both lists get their room first, so that neither append can fail after the other; a block's
    // first relation makes room for a few joins at once.
    if (m_relations.size() == m_relations.capacity() || m_columnKeys.size() == m_columnKeys.capacity()) {
        const std::size_t room = std::max<std::size_t>(kTableSymbolsRelationRoom, 2 * m_relations.size());
        m_relations.reserve(room);
        m_columnKeys.reserve(room);
    }
    m_relations.push_back(relation);
    m_columnKeys.push_back(std::move(columns));
}

bool AETableSymbols::FindQColumn(const QualifiedColumnName& name, AEColumnInfo& out_info) const {
    return FindQColumnIn(m_relations, name, out_info);
}

bool AETableSymbols::FindQColumnAmong(const std::vector<AENamedRelationalExpr*>& relations,
                                      const QualifiedColumnName& name, AEColumnInfo& out_info) const {
    return FindQColumnIn(relations, name, out_info);
}

bool AETableSymbols::IsAdded(const AENode* node) const {
    for (const AENamedRelationalExpr* relation : m_relations) {
        if (static_cast<const AENode*>(relation) == node) {
            return true;
        }
    }
    return false;
}

bool AETableSymbols::FindQColumnIn(const std::vector<AENamedRelationalExpr*>& relations,
                                   const QualifiedColumnName& name, AEColumnInfo& out_info) const {
    const bool qualified = IsGivenSymbolPart(name.m_tableName);
    if (!qualified && (IsGivenSymbolPart(name.m_catalogName) || IsGivenSymbolPart(name.m_schemaName))) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::MultiPartColNameNotBound),
                                  {AEUtils::GetQualifiedColumnName(name)});
    }
    // Every column has a name (Add refuses unnamed ones), so an empty one finds nothing.
    const std::u16string key = DSIExtNameKey::Make(name.m_columnName, m_caseSensitive);
    // A qualifier of the table alone is matched by key; schema and catalog parts go the full way.
    const bool tableOnly =
        qualified && !IsGivenSymbolPart(name.m_schemaName) && !IsGivenSymbolPart(name.m_catalogName);
    const std::u16string tableKey =
        tableOnly ? DSIExtNameKey::Make(name.m_tableName, m_caseSensitive) : std::u16string();
    const bool all = &relations == &m_relations;
    uint32_t matches = 0;
    for (std::size_t i = 0; i < relations.size(); ++i) {
        AENamedRelationalExpr* relation = relations[i];
        std::size_t position = i;
        if (!all) {
            position = 0;
            while (position < m_relations.size() && m_relations[position] != relation) {
                ++position;
            }
        }
        const bool isAdded = position < m_relations.size();
        if (qualified) {
            const bool byKey = tableOnly && isAdded && !m_columnKeys[position].isTableNameNull;
            if (byKey ? m_columnKeys[position].tableKey != tableKey
                      : !relation->MatchesQualifier(name, m_caseSensitive)) {
                continue;
            }
        }
        if (!isAdded) {
            ThrowSEInvalidArgument(kTableSymbolsUnit, __LINE__);
        }
        const uint16_t index = FindKey(m_columnKeys[position], key);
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

uint16_t AETableSymbols::FindKey(const ColumnKeys& columns, const std::u16string& key) {
    if (columns.slots.empty()) {
        for (std::size_t i = 0; i < columns.keys.size(); ++i) {
            if (columns.keys[i] == key) {
                return static_cast<uint16_t>(i);
            }
        }
        return AE_NO_COLUMN;
    }
    const std::size_t mask = columns.slots.size() - 1;
    for (std::size_t slot = TableSymbolsSlotOf(key, columns.slots.size());
         columns.slots[slot] != AE_NO_COLUMN; slot = (slot + 1) & mask) {
        if (columns.keys[columns.slots[slot]] == key) {
            return columns.slots[slot];
        }
    }
    return AE_NO_COLUMN;
}

bool AETableSymbols::ContainsName(const orvex_wstring& name) const {
    return ContainsName(name, name.IsNull() ? std::u16string() : DSIExtNameKey::Make(name, m_caseSensitive));
}

bool AETableSymbols::ContainsName(const orvex_wstring& name, const std::u16string& key) const {
    const bool byKey = !name.IsNull();
    orvex_wstring referenceName;
    for (std::size_t i = 0; i < m_relations.size(); ++i) {
        if (byKey && !m_columnKeys[i].isTableNameNull) {
            if (m_columnKeys[i].tableKey == key) {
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
