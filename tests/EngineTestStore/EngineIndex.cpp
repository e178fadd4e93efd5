#include "EngineTestStore/EngineIndex.h"

#include <algorithm>
#include <string>
#include <utility>

#include "EngineTestStore/EngineStoreError.h"
#include "EngineTestStore/EngineStoredTable.h"
#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"
#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::EngineTestStore {

namespace {

constexpr char kEngineIndexEmptyValue = '\0';

// -1 while the value lies below the bounds' reach, 1 above it, 0 within.
int32_t PlaceAgainstRange(const EngineIndexMetadata& metadata, uint16_t column,
                          const SQLEngine::DSIExtKeySegment& value,
                          const SQLEngine::DSIExtColumnRangeCondition& range) {
    if (range.GetMinimumBoundType() != SQLEngine::DSIEXT_BOUND_UNBOUNDED) {
        const SQLEngine::DSIExtKeySegment bound = range.GetMinimumSegment();
        if (bound.m_data == nullptr) {
            return -1;
        }
        const int32_t order = metadata.CompareKeyValues(column, value, bound);
        if (order < 0 || (order == 0 && range.GetMinimumBoundType() == SQLEngine::DSIEXT_BOUND_EXCLUSIVE)) {
            return -1;
        }
    }
    if (range.GetMaximumBoundType() != SQLEngine::DSIEXT_BOUND_UNBOUNDED) {
        const SQLEngine::DSIExtKeySegment bound = range.GetMaximumSegment();
        if (bound.m_data == nullptr) {
            return 1;
        }
        const int32_t order = metadata.CompareKeyValues(column, value, bound);
        if (order > 0 || (order == 0 && range.GetMaximumBoundType() == SQLEngine::DSIEXT_BOUND_EXCLUSIVE)) {
            return 1;
        }
    }
    return 0;
}

// Under the NULL-as-empty rule a NULL compares as the empty value with a bound the engine counts as
// empty, and with any other bound holds no comparison.
bool HasNonEmptyBound(const EngineIndexMetadata& metadata, uint16_t column,
                      const SQLEngine::DSIExtColumnRangeCondition& range) {
    return (range.GetMinimumBoundType() != SQLEngine::DSIEXT_BOUND_UNBOUNDED &&
            metadata.EmptyRank(column, range.GetMinimumSegment()) == 3) ||
           (range.GetMaximumBoundType() != SQLEngine::DSIEXT_BOUND_UNBOUNDED &&
            metadata.EmptyRank(column, range.GetMaximumSegment()) == 3);
}

}  // namespace

EngineIndex::EngineIndex(std::shared_ptr<EngineStoredTable> table, EngineIndexMetadata& metadata,
                         bool nullAsEmpty)
    : m_table(std::move(table)), m_metadata(metadata), m_nullAsEmpty(nullAsEmpty) {}

EngineIndex::~EngineIndex() = default;

void EngineIndex::Open() {
    Close();
}

void EngineIndex::Close() {
    m_entries.reset();
    m_found.clear();
    m_next = 0;
    m_hasEntry = false;
}

SQLEngine::IBookmarkComparator* EngineIndex::GetBookmarkComparator() {
    return m_metadata.GetBookmarkComparator();
}

int32_t EngineIndex::Place(const SQLEngine::ETIndexKey& key,
                           const SQLEngine::DSIExtSeekCondition& condition) const {
    const SQLEngine::DSIExtKeySegment empty{&kEngineIndexEmptyValue, 0};
    const uint16_t segments = condition.GetSegmentCount();
    for (uint16_t column = 0; column < segments; ++column) {
        const bool isEmptyRule = m_nullAsEmpty && m_metadata.IsCharacterKey(column);
        const SQLEngine::DSIExtKeySegment& value = key.GetSegment(column);
        const SQLEngine::DSIExtKeySegment& sought = condition.GetSegments()[column];
        if (sought.m_data == nullptr) {
            // IS NULL: NULL, and under the NULL-as-empty rule the values of length 0 too.
            const bool isNull =
                isEmptyRule ? m_metadata.EmptyRank(column, value) <= 1 : value.m_data == nullptr;
            if (!isNull) {
                return 1;
            }
            continue;
        }
        if (value.m_data == nullptr && !isEmptyRule) {
            return -1;
        }
        const int32_t order =
            m_metadata.CompareKeyValues(column, value.m_data != nullptr ? value : empty, sought);
        if (order != 0) {
            return order < 0 ? -1 : 1;
        }
    }
    if (!condition.HasLastColumnCondition()) {
        return 0;
    }
    const bool isEmptyRule = m_nullAsEmpty && m_metadata.IsCharacterKey(segments);
    const SQLEngine::DSIExtKeySegment& value = key.GetSegment(segments);
    const SQLEngine::DSIExtColumnCondition* last = condition.GetLastColumnCondition();
    if (last->GetType() != SQLEngine::DSIEXT_CONDITION_RANGE) {
        const bool isNull =
            isEmptyRule ? m_metadata.EmptyRank(segments, value) <= 1 : value.m_data == nullptr;
        return isNull ? -1 : 0;
    }
    const SQLEngine::DSIExtColumnRangeCondition& range = *last->GetAsColumnRange();
    if (value.m_data == nullptr && (!isEmptyRule || HasNonEmptyBound(m_metadata, segments, range))) {
        return -1;
    }
    return PlaceAgainstRange(m_metadata, segments, value.m_data != nullptr ? value : empty, range);
}

void EngineIndex::Seek(SQLEngine::DSIExtSeekCondition* condition) {
    if (condition != nullptr &&
        (condition->GetIndexMetadata() != &m_metadata ||
         condition->GetSegmentCount() + (condition->HasLastColumnCondition() ? 1U : 0U) >
             m_metadata.GetKeyColumns().size())) {
        ThrowEngineStoreError(EngineStoreErrorCode::SeekDoesNotFit, "HY000",
                              u"The seek condition does not fit the index.");
    }
    m_entries = m_metadata.GetEntries(m_nullAsEmpty);
    const auto& keys = m_entries->keys;
    size_t first = 0;
    size_t last = keys.size();
    if (condition != nullptr) {
        first = static_cast<size_t>(
            std::partition_point(keys.begin(), keys.end(),
                                 [&](const auto& key) { return Place(*key, *condition) < 0; }) -
            keys.begin());
        last = static_cast<size_t>(
            std::partition_point(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.end(),
                                 [&](const auto& key) { return Place(*key, *condition) <= 0; }) -
            keys.begin());
    }
    m_found.resize(last - first);
    for (size_t at = first; at < last; ++at) {
        m_found[at - first] = at;
    }
    if (m_metadata.IsOrderedByBookmark()) {
        std::sort(m_found.begin(), m_found.end(),
                  [this](size_t a, size_t b) { return m_entries->rows[a] < m_entries->rows[b]; });
    }
    Reset();
}

void EngineIndex::Reset() {
    m_next = 0;
    m_hasEntry = false;
}

bool EngineIndex::MoveNext() {
    m_hasEntry = false;
    while (m_next < m_found.size()) {
        const uint64_t row = m_entries->rows[m_found[m_next++]];
        if (m_table->IsLive(row)) {
            m_bookmark = row;
            m_hasEntry = true;
            break;
        }
    }
    return m_hasEntry;
}

bool EngineIndex::RetrieveData(uint16_t indexColumn, Support::SqlData* value, int64_t offset,
                               int64_t maxSize) {
    if (!m_hasEntry || indexColumn >= m_metadata.GetKeyColumns().size()) {
        ThrowEngineStoreError(EngineStoreErrorCode::NoIndexEntry, "HY000",
                              u"No index entry or no such index column.");
    }
    return m_table->ReadCell(m_bookmark, m_metadata.GetKeyColumns()[indexColumn], value, offset, maxSize);
}

const uint8_t* EngineIndex::FindTableBookmark() {
    if (!m_hasEntry || !m_metadata.SupportsBookmarks()) {
        return nullptr;
    }
    return reinterpret_cast<const uint8_t*>(&m_bookmark);
}

}  // namespace Orvex::EngineTestStore
