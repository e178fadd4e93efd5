// ETLongDistinctValues: the long values of one group of a DISTINCT aggregate, kept whole in a file of
// their own and read back one distinct value at a time. A sorted table row keeps only a long value's
// first bytes, and values that agree there must still count apart, so these values never go to a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/ETKeySet.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {
class IBinaryFile;
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtCustomBehaviorProvider;
class ETDataRequest;

// The file is a cache file as the long-data cache keeps its values: a temporary file in the swap
// directory, or under the in-memory strategy a memory file whose blocks the budget grants. Memory holds
// one fixed-size reference per value, and while sorting a bounded working set (one stretch of
// kSortRunBytes, or a value per merged run). The references are sorted, then walked as the table's
// distinct traversal walks its rows, comparing whole values read back from the file under the
// comparator a key set chooses for the column. The file goes with the group.
class ETLongDistinctValues {
public:
    // The key set compares values of the type under the collation, with the provider's comparators
    // (the provider may be null) and NULLs placed as nullCollation says. The cancel flag must outlive
    // the values.
    ETLongDistinctValues(const Support::SqlTypeMetadata& type, const DSI::DSICollation& collation,
                         DSIExtCustomBehaviorProvider* provider, uint32_t nullCollation,
                         const SECancelFlag* cancelFlag);
    ~ETLongDistinctValues();

    ETLongDistinctValues(const ETLongDistinctValues&) = delete;
    ETLongDistinctValues& operator=(const ETLongDistinctValues&) = delete;

    // A new value, empty until Write fills it; the file is made with the first value.
    void Append();
    // Pieces follow one another: a piece may start anywhere up to the end of what the value holds,
    // dropping what lay beyond, but never past it ("InvalidArgument"). The file's errors
    // ("SwapSeekError", "SwapWriteError", the budget's refusal) pass up.
    bool Write(Support::SqlData* value, uint64_t offset);
    // An external merge sort of the references: stretches of values small enough to hold are sorted in
    // memory, then up to kMergeFanIn sorted runs are merged at a time, so that each value is read back
    // once per pass rather than once per comparison. Here and in MoveNext a raised cancel flag throws
    // "OperationCanceled" at the next value read or compared.
    void Sort();
    // The next distinct value after Sort; false once none is left, and on every call after that.
    bool MoveNext();
    // The value MoveNext stands on, as the request's offset and maximum size ask; true while more of it
    // remains.
    bool Retrieve(ETDataRequest& request);
    // Removes the file: a group's values never outlive it.
    void Clear();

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
    // One sorted run being merged: the value it stands on, read whole.
    struct MergeCursor {
        std::size_t next;
        std::size_t end;
        Reference reference;
        std::string bytes;
    };

    static constexpr std::size_t kNotPositioned = static_cast<std::size_t>(-1);
    static constexpr uint64_t kNullLength = UINT64_MAX;
    // What one in-memory sort holds at most (one value always), and how many runs one merge reads.
    static constexpr uint64_t kSortRunBytes = 256 * 1024;
    static constexpr std::size_t kSortRunValues = 16384;
    static constexpr std::size_t kMergeFanIn = 8;

    static uint64_t StoredLength(const Reference& reference);

    // Sorts each stretch of at most kSortRunBytes (and kSortRunValues values, one at least) in memory;
    // where each sorted run starts.
    std::vector<std::size_t> SortRuns();
    // Merges runs first to last (exclusive) of the references into out, through a heap of cursors.
    void MergeRuns(const std::vector<std::size_t>& runStarts, std::size_t first, std::size_t last,
                   std::vector<Reference>& out);
    // Moves the cursor to its run's next value; false at the run's end.
    bool Advance(MergeCursor& cursor);
    void ReadValue(const Reference& reference, std::string& out);
    // Asked per value compared, so that a cancel stops a long sort or walk at the next row.
    int32_t CompareValues(const Reference& a, const std::string& aBytes, const Reference& b,
                          const std::string& bBytes);
    // Two values as the walk meets them: the one before it is mostly the cached one.
    int32_t Compare(const Reference& a, const Reference& b);
    // The value's bytes from the cache, read into the slot used least recently when not there: the
    // other side of a comparison stays where it is.
    const std::string& Load(const Reference& reference);
    void ForgetCachedValues();
    void ReadBytes(uint64_t position, void* out, uint64_t count);
    void Seek(uint64_t position);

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

}  // namespace Orvex::SQLEngine
