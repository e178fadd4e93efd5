#include "SQLEngine/ETree/Value/ETDistinctValueStore.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIException.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/TemporaryTable/ETKeyColumnInfo.h"
#include "SQLEngine/TemporaryTable/ETKeySet.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/IBinaryFile.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETDistinctValueStoreUnit = "ETree\\Value\\ETDistinctValueStore";

}  // namespace

// The long values of a group, kept whole in a cache file as the long-data cache keeps its values: a
// temporary file in the swap directory, or under the in-memory strategy a memory file whose blocks the
// budget grants. Memory holds one fixed-size reference per value, and while sorting a bounded working
// set (one stretch of kSortRunBytes, or a value per merged run). The references are sorted, then walked
// as the table's distinct traversal walks its rows, comparing whole values read back from the file
// under the comparator a key set chooses for the column. The file goes with the group.
class ETDistinctValueStore::LongValues {
public:
    LongValues(const Support::SqlTypeMetadata& type, const DSI::DSICollation& collation,
               DSIExtCustomBehaviorProvider* provider, uint32_t nullCollation, const SECancelFlag* cancelFlag)
        : m_type(type),
          m_keySet({ETKeyColumnInfo{0, &m_type, collation, true}}, provider, nullCollation),
          m_cancelFlag(cancelFlag) {}

    void Append() {
        if (!m_file) {
            m_file = DSI::LongDataCacheTable::CreateCacheFile();
        }
        m_references.push_back(Reference{m_end, kNullLength});
        // A value read back before may lie where this one is written.
        ForgetCachedValues();
    }

    // Pieces follow one another: a piece may start anywhere up to the end of what the value holds,
    // dropping what lay beyond, but never past it.
    bool Write(Support::SqlData* value, uint64_t offset) {
        Reference& reference = m_references.back();
        const uint64_t held = reference.length == kNullLength ? 0 : reference.length;
        if (offset > held) {
            ThrowSEInvalidArgument(kETDistinctValueStoreUnit, __LINE__);
        }
        if (value->IsNull()) {
            if (offset == 0) {
                reference.length = kNullLength;
                m_end = reference.position;
            }
            return true;
        }
        const uint32_t count = value->GetLength();
        if (count != 0) {
            Seek(reference.position + offset, u"SwapSeekError");
            if (m_file->Write(value->GetBuffer(), count) != count) {
                throw DSI::DSIException(u"SwapWriteError");
            }
        }
        reference.length = offset + count;
        m_end = reference.position + reference.length;
        return true;
    }

    // An external merge sort of the references: stretches of values small enough to hold are sorted in
    // memory, then up to kMergeFanIn sorted runs are merged at a time, so that each value is read back
    // once per pass rather than once per comparison.
    void Sort() {
        ForgetCachedValues();
        m_position = kNotPositioned;
        std::vector<std::size_t> runStarts = SortRuns();
        std::vector<Reference> merged;
        while (runStarts.size() > 1) {
            merged.clear();
            merged.reserve(m_references.size());
            std::vector<std::size_t> mergedStarts;
            for (std::size_t first = 0; first < runStarts.size(); first += kMergeFanIn) {
                mergedStarts.push_back(merged.size());
                MergeRuns(runStarts, first, std::min(first + kMergeFanIn, runStarts.size()), merged);
            }
            m_references.swap(merged);
            runStarts.swap(mergedStarts);
        }
    }

    bool MoveNext() {
        if (m_position == kNotPositioned) {
            m_position = 0;
            return !m_references.empty();
        }
        const std::size_t previous = m_position;
        while (m_position < m_references.size() && ++m_position < m_references.size()) {
            if (Compare(m_references[previous], m_references[m_position]) != 0) {
                return true;
            }
        }
        m_position = m_references.size();
        return false;
    }

    bool Retrieve(ETDataRequest& request) {
        const Reference& reference = m_references[m_position];
        Support::SqlData* data = request.GetSqlData();
        if (reference.length == kNullLength) {
            data->SetNull(true);
            return false;
        }
        const uint64_t offset =
            std::min<uint64_t>(reference.length, std::max<int64_t>(request.GetOffset(), 0));
        uint64_t length = reference.length - offset;
        const uint64_t limit =
            request.GetMaxSize() >= 0
                ? std::min<uint64_t>(static_cast<uint64_t>(request.GetMaxSize()), UINT32_MAX)
                : UINT32_MAX;
        const bool more = length > limit;
        if (more) {
            length = limit;
        }
        data->SetNull(false);
        data->SetLength(static_cast<uint32_t>(length));
        if (length != 0) {
            ReadBytes(reference.position + offset, data->GetBuffer(), length);
        }
        return more;
    }

    // Removes the file: a group's values never outlive it.
    void Clear() {
        m_references.clear();
        m_references.shrink_to_fit();
        m_file.reset();
        m_end = 0;
        m_position = kNotPositioned;
        ForgetCachedValues();
    }

private:
    // Where a value lies in the file; a NULL has the length kNullLength.
    struct Reference {
        uint64_t position;
        uint64_t length;
    };
    // A value read back, kept for the comparisons that follow: a sort compares one value (its pivot,
    // the run's current value) with many others.
    struct CachedValue {
        Reference reference{};
        bool isFilled = false;
        std::string bytes;
    };

    static constexpr std::size_t kNotPositioned = static_cast<std::size_t>(-1);
    static constexpr uint64_t kNullLength = UINT64_MAX;
    // What one in-memory sort holds at most (one value always), and how many runs one merge reads.
    static constexpr uint64_t kSortRunBytes = 256 * 1024;
    static constexpr std::size_t kSortRunValues = 16384;
    static constexpr std::size_t kMergeFanIn = 8;

    // One sorted run being merged: the value it stands on, read whole.
    struct MergeCursor {
        std::size_t next;
        std::size_t end;
        Reference reference;
        std::string bytes;
    };

    static uint64_t StoredLength(const Reference& reference) {
        return reference.length == kNullLength ? 0 : reference.length;
    }

    // Sorts each stretch of at most kSortRunBytes (and kSortRunValues values, one at least) in memory;
    // where each sorted run starts.
    std::vector<std::size_t> SortRuns() {
        std::vector<std::size_t> runStarts;
        std::vector<std::string> values;
        std::vector<std::size_t> order;
        std::vector<Reference> sorted;
        for (std::size_t begin = 0; begin < m_references.size();) {
            runStarts.push_back(begin);
            values.clear();
            uint64_t bytes = 0;
            std::size_t end = begin;
            while (end < m_references.size() && end - begin < kSortRunValues &&
                   (end == begin || bytes + StoredLength(m_references[end]) <= kSortRunBytes)) {
                CheckOperationCanceled(*m_cancelFlag);
                values.emplace_back();
                ReadValue(m_references[end], values.back());
                bytes += StoredLength(m_references[end]);
                ++end;
            }
            order.resize(end - begin);
            for (std::size_t i = 0; i < order.size(); ++i) {
                order[i] = i;
            }
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return CompareValues(m_references[begin + a], values[a], m_references[begin + b], values[b]) <
                       0;
            });
            sorted.clear();
            for (const std::size_t i : order) {
                sorted.push_back(m_references[begin + i]);
            }
            std::copy(sorted.begin(), sorted.end(),
                      m_references.begin() + static_cast<std::ptrdiff_t>(begin));
            begin = end;
        }
        return runStarts;
    }

    // Merges runs first to last (exclusive) of the references into out, through a heap of cursors.
    void MergeRuns(const std::vector<std::size_t>& runStarts, std::size_t first, std::size_t last,
                   std::vector<Reference>& out) {
        std::vector<MergeCursor> cursors;
        cursors.reserve(last - first);
        std::vector<std::size_t> heap;
        for (std::size_t run = first; run < last; ++run) {
            const std::size_t end = run + 1 < runStarts.size() ? runStarts[run + 1] : m_references.size();
            cursors.push_back(MergeCursor{runStarts[run], end, Reference{}, std::string()});
            if (Advance(cursors.back())) {
                heap.push_back(cursors.size() - 1);
            }
        }
        // A max-heap under "comes later", so that its top is the cursor whose value comes first.
        auto later = [&](std::size_t a, std::size_t b) {
            return CompareValues(cursors[a].reference, cursors[a].bytes, cursors[b].reference,
                                 cursors[b].bytes) > 0;
        };
        std::make_heap(heap.begin(), heap.end(), later);
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), later);
            MergeCursor& cursor = cursors[heap.back()];
            out.push_back(cursor.reference);
            if (Advance(cursor)) {
                std::push_heap(heap.begin(), heap.end(), later);
            } else {
                heap.pop_back();
            }
        }
    }

    // Moves the cursor to its run's next value; false at the run's end.
    bool Advance(MergeCursor& cursor) {
        if (cursor.next == cursor.end) {
            return false;
        }
        CheckOperationCanceled(*m_cancelFlag);
        cursor.reference = m_references[cursor.next++];
        ReadValue(cursor.reference, cursor.bytes);
        return true;
    }

    void ReadValue(const Reference& reference, std::string& out) {
        out.resize(static_cast<std::size_t>(StoredLength(reference)));
        ReadBytes(reference.position, out.data(), out.size());
    }

    // Asked per value compared, so that a cancel stops a long sort or walk at the next row.
    int32_t CompareValues(const Reference& a, const std::string& aBytes, const Reference& b,
                          const std::string& bBytes) {
        CheckOperationCanceled(*m_cancelFlag);
        const bool aNull = a.length == kNullLength;
        const bool bNull = b.length == kNullLength;
        if (aNull || bNull) {
            return aNull == bNull ? 0 : (aNull ? -1 : 1);
        }
        return m_keySet.GetEntries()[0].m_comparator->Compare(
            aBytes.data(), static_cast<uint32_t>(aBytes.size()), bBytes.data(),
            static_cast<uint32_t>(bBytes.size()));
    }

    // Two values as the walk meets them: the one before it is mostly the cached one.
    int32_t Compare(const Reference& a, const Reference& b) {
        const std::string& left = Load(a);
        const std::string& right = Load(b);
        return CompareValues(a, left, b, right);
    }

    // The value's bytes from the cache, read into the slot used least recently when not there: the
    // other side of a comparison stays where it is.
    const std::string& Load(const Reference& reference) {
        for (std::size_t i = 0; i < 2; ++i) {
            CachedValue& slot = m_cache[i];
            if (slot.isFilled && slot.reference.position == reference.position &&
                slot.reference.length == reference.length) {
                m_lastUsedSlot = i;
                return slot.bytes;
            }
        }
        const std::size_t victim = 1 - m_lastUsedSlot;
        CachedValue& slot = m_cache[victim];
        slot.isFilled = false;
        ReadValue(reference, slot.bytes);
        slot.reference = reference;
        slot.isFilled = true;
        m_lastUsedSlot = victim;
        return slot.bytes;
    }

    void ForgetCachedValues() {
        for (CachedValue& slot : m_cache) {
            slot.isFilled = false;
        }
    }

    void ReadBytes(uint64_t position, void* out, uint64_t count) {
        Seek(position, u"SwapSeekError");
        auto* bytes = static_cast<uint8_t*>(out);
        while (count != 0) {
            const uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(count, UINT32_MAX));
            if (m_file->Read(bytes, piece) != piece) {
                throw DSI::DSIException(u"SwapReadError");
            }
            bytes += piece;
            count -= piece;
        }
    }

    void Seek(uint64_t position, const char16_t* failureKey) {
        const auto target = static_cast<int64_t>(position);
        if (m_file->Seek(target, Support::FILE_SEEK_START) != target) {
            throw DSI::DSIException(failureKey);
        }
    }

    Support::SqlTypeMetadata m_type;
    ETKeySet m_keySet;
    const SECancelFlag* m_cancelFlag;
    Support::AutoPtr<Support::IBinaryFile> m_file;
    // Where the next value starts: just past the last one written.
    uint64_t m_end = 0;
    std::vector<Reference> m_references;
    std::size_t m_position = kNotPositioned;
    CachedValue m_cache[2];
    std::size_t m_lastUsedSlot = 0;
};

ETDistinctValueStore::ETDistinctValueStore(const Support::SqlTypeMetadata& argumentMetadata,
                                           const DSI::DSICollation& argumentCollation,
                                           uint32_t argumentColumnSize, uint8_t bytesPerChar,
                                           uint64_t blockSize, uint32_t blockCount,
                                           const SECancelFlag* cancelFlag, DSIExtDataEngineContext& context)
    : m_sortSpecs{SortSpec{0, 1}}, m_cancelFlag(cancelFlag) {
    if (argumentMetadata.IsLong()) {
        m_longValues.reset(new LongValues(argumentMetadata, argumentCollation,
                                          context.GetCustomBehaviorProvider(), GetNullCollation(context),
                                          m_cancelFlag));
        return;
    }
    Support::AutoPtr<Support::SqlTypeMetadata> type(new Support::SqlTypeMetadata(argumentMetadata));
    Support::AutoPtr<DSI::DSIColumnMetadata> record(new DSI::DSIColumnMetadata);
    record->m_collation = argumentCollation;
    record->m_length = argumentColumnSize;
    m_columns.reset(new DSI::DSIResultSetColumns);
    m_columns->AddColumn(
        Support::AutoPtr<DSI::IColumn>(new DSI::DSIResultSetColumn(std::move(type), std::move(record))));
    Support::AutoPtr<ETTemporaryTableInfo> info(new ETTemporaryTableInfo(m_columns.get(), nullptr, false));
    m_table.reset(new ETSortedTemporaryTable(m_sortSpecs, std::move(info), nullptr, bytesPerChar, blockSize,
                                             blockCount, m_cancelFlag, context.GetCustomBehaviorProvider(),
                                             GetNullCollation(context)));
    m_table->SetMoveMode(SORTED_MOVE_DISTINCT);
}

ETDistinctValueStore::~ETDistinctValueStore() {
    // The table goes before the columns that describe it.
    m_table.reset();
}

void ETDistinctValueStore::BeginWrite() {
    m_isSorted = false;
    if (m_longValues) {
        m_longValues->Append();
    } else {
        m_table->AppendRow(true);
    }
    m_mode = MODE_WRITING;
}

bool ETDistinctValueStore::WriteData(Support::SqlData* value, uint64_t offset) {
    if (m_mode != MODE_WRITING) {
        ThrowSEInvalidOperation("WriteData", kETDistinctValueStoreUnit, __LINE__);
    }
    return m_longValues ? m_longValues->Write(value, offset) : m_table->WriteData(0, value, offset);
}

bool ETDistinctValueStore::MoveNext() {
    CheckOperationCanceled(*m_cancelFlag);
    if (!m_isSorted) {
        if (m_longValues) {
            m_longValues->Sort();
        } else {
            m_table->Sort();
        }
        m_isSorted = true;
    }
    m_mode = MODE_READING;
    return m_longValues ? m_longValues->MoveNext() : m_table->Move(2, 0);
}

bool ETDistinctValueStore::RetrieveValue(ETDataRequest& request) {
    if (m_mode != MODE_READING) {
        ThrowSEInvalidOperation("RetrieveValue", kETDistinctValueStoreUnit, __LINE__);
    }
    if (m_longValues) {
        return m_longValues->Retrieve(request);
    }
    return m_table->RetrieveData(0, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

void ETDistinctValueStore::Reset() {
    m_mode = MODE_IDLE;
    m_isSorted = false;
    if (m_longValues) {
        m_longValues->Clear();
    } else {
        m_table->CloseCursor();
    }
}

}  // namespace Orvex::SQLEngine
