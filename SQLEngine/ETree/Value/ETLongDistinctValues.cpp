#include "SQLEngine/ETree/Value/ETLongDistinctValues.h"

#include <algorithm>

#include "DSI/DSIException.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/IBinaryFile.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETLongDistinctValuesUnit = "ETree\\Value\\ETLongDistinctValues";

}  // namespace

ETLongDistinctValues::ETLongDistinctValues(const Support::SqlTypeMetadata& type,
                                           const DSI::DSICollation& collation,
                                           DSIExtCustomBehaviorProvider* provider, uint32_t nullCollation,
                                           const SECancelFlag* cancelFlag)
    : m_type(type),
      m_keySet({ETKeyColumnInfo{0, &m_type, collation, true}}, provider, nullCollation),
      m_cancelFlag(cancelFlag) {}

ETLongDistinctValues::~ETLongDistinctValues() = default;

void ETLongDistinctValues::Append() {
    if (!m_file) {
        m_file = DSI::LongDataCacheTable::CreateCacheFile();
    }
    m_references.push_back(Reference{m_end, kNullLength});
    // A value read back before may lie where this one is written.
    ForgetCachedValues();
}

bool ETLongDistinctValues::Write(Support::SqlData* value, uint64_t offset) {
    Reference& reference = m_references.back();
    if (offset > StoredLength(reference)) {
        ThrowSEInvalidArgument(kETLongDistinctValuesUnit, __LINE__);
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
        Seek(reference.position + offset);
        if (m_file->Write(value->GetBuffer(), count) != count) {
            throw DSI::DSIException(u"SwapWriteError");
        }
    }
    reference.length = offset + count;
    m_end = reference.position + reference.length;
    return true;
}

void ETLongDistinctValues::Sort() {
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

bool ETLongDistinctValues::MoveNext() {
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

bool ETLongDistinctValues::Retrieve(ETDataRequest& request) {
    const Reference& reference = m_references[m_position];
    Support::SqlData* data = request.GetSqlData();
    if (reference.length == kNullLength) {
        data->SetNull(true);
        return false;
    }
    const uint64_t offset = std::min<uint64_t>(reference.length, std::max<int64_t>(request.GetOffset(), 0));
    uint64_t length = reference.length - offset;
    const uint64_t limit = request.GetMaxSize() >= 0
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

void ETLongDistinctValues::Clear() {
    m_references.clear();
    m_references.shrink_to_fit();
    m_file.reset();
    m_end = 0;
    m_position = kNotPositioned;
    ForgetCachedValues();
}

uint64_t ETLongDistinctValues::StoredLength(const Reference& reference) {
    return reference.length == kNullLength ? 0 : reference.length;
}

std::vector<std::size_t> ETLongDistinctValues::SortRuns() {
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
            return CompareValues(m_references[begin + a], values[a], m_references[begin + b], values[b]) < 0;
        });
        sorted.clear();
        for (const std::size_t i : order) {
            sorted.push_back(m_references[begin + i]);
        }
        std::copy(sorted.begin(), sorted.end(), m_references.begin() + static_cast<std::ptrdiff_t>(begin));
        begin = end;
    }
    return runStarts;
}

void ETLongDistinctValues::MergeRuns(const std::vector<std::size_t>& runStarts, std::size_t first,
                                     std::size_t last, std::vector<Reference>& out) {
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
        return CompareValues(cursors[a].reference, cursors[a].bytes, cursors[b].reference, cursors[b].bytes) >
               0;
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

bool ETLongDistinctValues::Advance(MergeCursor& cursor) {
    if (cursor.next == cursor.end) {
        return false;
    }
    CheckOperationCanceled(*m_cancelFlag);
    cursor.reference = m_references[cursor.next++];
    ReadValue(cursor.reference, cursor.bytes);
    return true;
}

void ETLongDistinctValues::ReadValue(const Reference& reference, std::string& out) {
    out.resize(static_cast<std::size_t>(StoredLength(reference)));
    ReadBytes(reference.position, out.data(), out.size());
}

int32_t ETLongDistinctValues::CompareValues(const Reference& a, const std::string& aBytes, const Reference& b,
                                            const std::string& bBytes) {
    CheckOperationCanceled(*m_cancelFlag);
    const bool aNull = a.length == kNullLength;
    const bool bNull = b.length == kNullLength;
    if (aNull || bNull) {
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    }
    return m_keySet.GetEntries()[0].m_comparator->Compare(aBytes.data(), static_cast<uint32_t>(aBytes.size()),
                                                          bBytes.data(),
                                                          static_cast<uint32_t>(bBytes.size()));
}

int32_t ETLongDistinctValues::Compare(const Reference& a, const Reference& b) {
    const std::string& left = Load(a);
    const std::string& right = Load(b);
    return CompareValues(a, left, b, right);
}

const std::string& ETLongDistinctValues::Load(const Reference& reference) {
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

void ETLongDistinctValues::ForgetCachedValues() {
    for (CachedValue& slot : m_cache) {
        slot.isFilled = false;
    }
}

void ETLongDistinctValues::ReadBytes(uint64_t position, void* out, uint64_t count) {
    Seek(position);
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

void ETLongDistinctValues::Seek(uint64_t position) {
    const auto target = static_cast<int64_t>(position);
    if (m_file->Seek(target, Support::FILE_SEEK_START) != target) {
        throw DSI::DSIException(u"SwapSeekError");
    }
}

}  // namespace Orvex::SQLEngine
