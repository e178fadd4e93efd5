// DescriptorRecordSlots: the numbered record slots that the application descriptors and the
// implementation parameter descriptor keep alike. Slot 0 is the bookmark; a null slot is a record
// never bound, and the header's count follows the highest slot in use.
#pragma once

#include <cstdint>
#include <vector>

#include "ODBC/DescriptorHeader.h"
#include "ODBC/NoDataException.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

// Room for any fixed-width field value moved between descriptors.
union DescriptorFieldBuffer {
    int16_t int16;
    int32_t int32;
    int64_t int64;
    void* pointer;
};

constexpr uint16_t kMaxDescriptorRecord = 32767;

[[noreturn]] inline void ThrowBookmarkNotSupported() {
    throw Support::ErrorException(static_cast<Support::DiagState>(19), Support::ODBC_COMPONENT_ID,
                                  "BookmarkColumnNotSupported");
}

[[noreturn]] inline void ThrowInvalidDescIndex() {
    throw Support::ErrorException(static_cast<Support::DiagState>(19), Support::ODBC_COMPONENT_ID,
                                  "InvalidDescIndex");
}

// HY091: the source descriptor kind lacks the field, which a copy skips.
inline bool IsInvalidIdentifier(const Support::ErrorException& e) {
    return e.GetDiagState() == static_cast<Support::DiagState>(84);
}

template <class Record>
using DescriptorRecordVector = std::vector<Support::AutoPtr<Record>>;

template <class Record>
bool HasRecordSlot(const DescriptorRecordVector<Record>& records, uint16_t record) {
    return record < records.size() && records[record] != nullptr;
}

// The record a read is answered from: null for an unbound slot (the caller's defaults answer then);
// beyond the slots there is no data.
template <class Record>
const Record* FindRecordSlotToRead(const DescriptorRecordVector<Record>& records, uint16_t record) {
    if (record >= records.size()) {
        throw NoDataException("InvalidDescIndex");
    }
    return records[record].get();
}

// Dropping the highest record shrinks the count to the highest record still bound.
template <class Record>
void DropRecordSlot(DescriptorRecordVector<Record>& records, DescriptorHeader& header, uint16_t record) {
    if (HasRecordSlot(records, record)) {
        records[record].reset();
    }
    if (record > 0 && record == header.count) {
        records.resize(record);
        int16_t highest = 0;
        for (uint16_t n = 1; n < records.size(); ++n) {
            if (records[n] != nullptr) {
                highest = static_cast<int16_t>(n);
            }
        }
        header.count = highest;
    }
}

// A negative count would remove the bookmark entry and leave nothing sensible to resize to.
template <class Record>
void SetRecordSlotCount(DescriptorRecordVector<Record>& records, DescriptorHeader& header, int16_t count) {
    if (count < 0) {
        ThrowInvalidDescIndex();
    }
    records.resize(static_cast<size_t>(count) + 1);
    header.count = count;
}

// make() builds the record when the slot is empty.
template <class Record, class Make>
Record& GetOrCreateRecordSlot(DescriptorRecordVector<Record>& records, DescriptorHeader& header,
                              uint16_t record, Make&& make) {
    if (record > kMaxDescriptorRecord) {
        ThrowInvalidDescIndex();
    }
    if (record >= records.size()) {
        records.resize(static_cast<size_t>(record) + 1);
    }
    if (record > header.count) {
        header.count = static_cast<int16_t>(record);
    }
    if (records[record] == nullptr) {
        records[record].reset(make());
    }
    return *records[record];
}

// 07002 unless records 1..count are all bound.
template <class Record>
void CheckRecordSlotsSequential(const DescriptorRecordVector<Record>& records, const DescriptorHeader& header,
                                uint16_t count) {
    bool sequential = count <= header.count;
    for (uint16_t n = 1; sequential && n <= count; ++n) {
        sequential = HasRecordSlot(records, n);
    }
    if (!sequential) {
        throw Support::ErrorException(static_cast<Support::DiagState>(16), Support::ODBC_COMPONENT_ID,
                                      "DescRecNotSeq");
    }
}

}  // namespace Orvex::ODBC
