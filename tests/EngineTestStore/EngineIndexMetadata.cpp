#include "EngineTestStore/EngineIndexMetadata.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumns.h"
#include "EngineTestStore/EngineStoreError.h"
#include "EngineTestStore/EngineStoredTable.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/TemporaryTable/ETCellComparatorByType.h"
#include "Support/AsciiCase.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::EngineTestStore {

namespace {

// The empty value a NULL character key stands for under the NULL-as-empty rule.
constexpr char kEngineIndexEmptyKey = '\0';

std::vector<std::u16string> SplitIndexTypeWords(const Support::orvex_wstring& typeName) {
    std::vector<std::u16string> words;
    std::u16string word;
    for (char16_t unit : typeName.GetAsWString()) {
        if (unit == u'_') {
            words.push_back(word);
            word.clear();
            continue;
        }
        word.push_back(Support::ToUpperAscii(unit));
    }
    if (!word.empty() || !words.empty()) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

EngineIndexMetadata::EngineIndexMetadata(EngineStoredTable& table, const Support::orvex_wstring& name,
                                         std::vector<uint16_t> keyColumns,
                                         const Support::orvex_wstring& typeName, bool isUnique)
    : m_table(table), m_name(name), m_keyColumns(std::move(keyColumns)), m_isUnique(isUnique) {
    struct Word {
        const char16_t* text;
        bool* flag;
        bool value;
    };
    const Word words[] = {
        {u"PREFERRED", &m_isPreferred, true},
        {u"UNUSABLE", &m_isUsable, false},
        {u"NOBOOKMARKS", &m_hasBookmarks, false},
        {u"NOPARTIAL", &m_allowsPartialKey, false},
        {u"NORANGE", &m_seeksRange, false},
        {u"NONULL", &m_seeksNull, false},
        {u"NONOTNULL", &m_seeksNotNull, false},
        {u"BOOKMARKORDER", &m_isInRowOrder, true},
        {u"UNSORTED", &m_prefersSortedBookmarks, false},
    };
    for (const std::u16string& given : SplitIndexTypeWords(typeName)) {
        const Word* found = std::find_if(std::begin(words), std::end(words),
                                         [&given](const Word& word) { return given == word.text; });
        if (found == std::end(words)) {
            ThrowEngineStoreError(EngineStoreErrorCode::UnknownIndexOption, "HY000",
                                  u"Unknown index option " + given + u".");
        }
        *found->flag = found->value;
    }

    DSI::IColumns& columns = m_table.GetColumns();
    SQLEngine::DSIExtCollatorFactory collators;
    for (uint16_t position = 0; position < m_keyColumns.size(); ++position) {
        DSI::IColumn* column = columns.GetColumn(m_keyColumns[position]);
        m_indexColumns.emplace_back(
            new SQLEngine::DSIExtIndexColumn(column, SQLEngine::INDEX_SORT_ASCENDING));
        m_columnMap.emplace_back(m_keyColumns[position], position);
        Support::AutoPtr<SQLEngine::ICellComparator> comparator = SQLEngine::MakeCellComparatorByType(
            *column->GetMetadata(), column->GetColumnMetadata()->m_collation, collators);
        if (!comparator) {
            ThrowEngineStoreError(EngineStoreErrorCode::UnorderableIndexColumn, "HY000",
                                  u"A column of index " + name.GetAsWString() + u" cannot be ordered.");
        }
        m_comparators.push_back(std::move(comparator));
        m_isCharacter.push_back(Support::SqlDataTypeUtilities::GetInstance().IsAnyCharacterType(
            column->GetMetadata()->GetSqlType()));
    }
}

EngineIndexMetadata::~EngineIndexMetadata() = default;

bool EngineIndexMetadata::IsColumnConditionSupported(SQLEngine::DSIExtColumnConditionType type,
                                                     uint16_t keyPosition) {
    if (keyPosition >= m_keyColumns.size()) {
        return false;
    }
    switch (type) {
    case SQLEngine::DSIEXT_CONDITION_RANGE:
        return m_seeksRange;
    case SQLEngine::DSIEXT_CONDITION_NOT_NULL:
        return m_seeksNotNull;
    default:
        return false;
    }
}

bool EngineIndexMetadata::CanSeekNull(uint16_t keyPosition) {
    return m_seeksNull && keyPosition < m_keyColumns.size();
}

int32_t EngineIndexMetadata::CompareKeyValues(uint16_t column, const SQLEngine::DSIExtKeySegment& left,
                                              const SQLEngine::DSIExtKeySegment& right) const {
    return m_comparators[column]->Compare(left.m_data, static_cast<uint32_t>(left.m_length), right.m_data,
                                          static_cast<uint32_t>(right.m_length));
}

int32_t EngineIndexMetadata::EmptyRank(uint16_t column, const SQLEngine::DSIExtKeySegment& value) const {
    if (value.m_data == nullptr) {
        return 0;
    }
    if (value.m_length == 0) {
        return 1;
    }
    const SQLEngine::DSIExtKeySegment empty{&kEngineIndexEmptyKey, 0};
    return CompareKeyValues(column, value, empty) == 0 ? 2 : 3;
}

int32_t EngineIndexMetadata::CompareEntryValues(uint16_t column, const SQLEngine::DSIExtKeySegment& left,
                                                const SQLEngine::DSIExtKeySegment& right,
                                                bool nullAsEmpty) const {
    const bool isEmptyRule = nullAsEmpty && m_isCharacter[column];
    if (!isEmptyRule && (left.m_data == nullptr || right.m_data == nullptr)) {
        return static_cast<int32_t>(right.m_data == nullptr) - static_cast<int32_t>(left.m_data == nullptr);
    }
    const SQLEngine::DSIExtKeySegment empty{&kEngineIndexEmptyKey, 0};
    const int32_t order = CompareKeyValues(column, left.m_data != nullptr ? left : empty,
                                           right.m_data != nullptr ? right : empty);
    if (order != 0 || !isEmptyRule) {
        return order;
    }
    return EmptyRank(column, left) - EmptyRank(column, right);
}

int32_t EngineIndexMetadata::Compare(const void* left, uint32_t, const void* right, uint32_t) {
    uint64_t l = 0;
    uint64_t r = 0;
    std::memcpy(&l, left, sizeof(l));
    std::memcpy(&r, right, sizeof(r));
    return static_cast<int32_t>(r < l) - static_cast<int32_t>(l < r);
}

std::shared_ptr<const EngineIndexMetadata::Entries> EngineIndexMetadata::GetEntries(bool nullAsEmpty) {
    const int rule = nullAsEmpty ? 1 : 0;
    if (m_entriesVersion[rule] != m_table.GetVersion()) {
        m_entries[rule] = BuildEntries(nullAsEmpty);
        m_entriesVersion[rule] = m_table.GetVersion();
    }
    return m_entries[rule];
}

bool EngineIndexMetadata::HasRepeatedKey() {
    const std::shared_ptr<const Entries> entries = GetEntries(false);
    const uint16_t keyCount = static_cast<uint16_t>(m_keyColumns.size());
    for (size_t at = 1; at < entries->keys.size(); ++at) {
        const SQLEngine::ETIndexKey& before = *entries->keys[at - 1];
        const SQLEngine::ETIndexKey& key = *entries->keys[at];
        uint16_t position = 0;
        while (position < keyCount && key.GetSegment(position).m_data != nullptr &&
               CompareEntryValues(position, before.GetSegment(position), key.GetSegment(position), false) ==
                   0) {
            ++position;
        }
        if (position == keyCount) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<const EngineIndexMetadata::Entries> EngineIndexMetadata::BuildEntries(bool nullAsEmpty) {
    const uint16_t keyCount = static_cast<uint16_t>(m_keyColumns.size());
    std::vector<Support::AutoPtr<Support::SqlData>> cells;
    for (uint16_t column : m_keyColumns) {
        cells.push_back(Support::SqlDataFactory::GetInstance().CreateNewSqlData(
            m_table.GetColumns().GetColumn(column)->GetMetadata()));
    }
    std::vector<std::unique_ptr<SQLEngine::ETIndexKey>> keys;
    std::vector<uint64_t> rows;
    for (uint64_t row = 0; row < m_table.GetRowCount(); ++row) {
        if (!m_table.IsLive(row)) {
            continue;
        }
        auto key = std::make_unique<SQLEngine::ETIndexKey>(keyCount);
        for (uint16_t position = 0; position < keyCount; ++position) {
            Support::SqlData& cell = *cells[position];
            m_table.ReadCell(row, m_keyColumns[position], &cell, 0, -1);
            if (!cell.IsNull()) {
                key->SetSegment(position, cell.GetBuffer(), cell.GetLength());
            }
        }
        keys.push_back(std::move(key));
        rows.push_back(row);
    }

    // Equal keys keep their rows in order.
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (uint16_t position = 0; position < keyCount; ++position) {
            const int32_t c = CompareEntryValues(position, keys[a]->GetSegment(position),
                                                 keys[b]->GetSegment(position), nullAsEmpty);
            if (c != 0) {
                return c < 0;
            }
        }
        return false;
    });
    auto entries = std::make_shared<Entries>();
    entries->keys.reserve(keys.size());
    entries->rows.reserve(keys.size());
    for (size_t at : order) {
        entries->keys.push_back(std::move(keys[at]));
        entries->rows.push_back(rows[at]);
    }
    return entries;
}

}  // namespace Orvex::EngineTestStore
