// AppDescriptor: an application row or parameter descriptor: the application's buffers for each
// column or parameter, and how arrays of them are laid out.
#pragma once

#include <cstdint>
#include <vector>

#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/Descriptor.h"
#include "Support/AutoPtr.h"

namespace Orvex::ODBC {

class AppDescriptor : public Descriptor {
public:
    // With bookmarkAllowed (row descriptors and explicit ones) record 0 exists from the start.
    AppDescriptor(HandleValue handle, Support::IMessageSource* messageSource, Support::ILogger* log,
                  Connection* connection, bool bookmarkAllowed, int16_t allocType);
    ~AppDescriptor() override;

    void GetField(Support::IWarningListener* listener, uint16_t record, int16_t identifier, SQLPOINTER value,
                  SQLINTEGER bufferLength, SQLINTEGER* stringLength, bool lengthInCharacters) override;
    void SetField(uint16_t record, int16_t identifier, SQLPOINTER value, SQLINTEGER bufferLength) override;
    bool HasRecord(uint16_t record) override;
    void DropRecord(uint16_t record) override;
    void CopyFrom(Descriptor& source) override;
    void GetRec(Support::IWarningListener* listener, uint16_t record, SQLWCHAR* name,
                SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLSMALLINT* type, SQLSMALLINT* subtype,
                SQLLEN* length, SQLSMALLINT* precision, SQLSMALLINT* scale, SQLSMALLINT* nullable) override;
    void SetRec(uint16_t record, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length, SQLSMALLINT precision,
                SQLSMALLINT scale, SQLPOINTER data, SQLLEN* stringLength, SQLLEN* indicator) override;
    void CheckFieldWritable(int16_t identifier) override;
    bool IsHeaderField(int16_t identifier) override;

    // Creates the record (and grows the count to it) when absent; numbers above 32767 are refused
    // with 07009, because the count cannot hold them.
    AppDescriptorRecord& GetOrCreateRecord(uint16_t record);
    // Null when the record does not exist.
    AppDescriptorRecord* GetRecord(uint16_t record);
    // 07002 "DescRecNotSeq" unless records 1..count all exist and count is within SQL_DESC_COUNT.
    void CheckRecordsSequential(uint16_t count);
    // The record with its offsets on the given array row (1-based), under the captured bind offset;
    // ODBCInternalException "DescRecNotFound" when the record does not exist.
    AppDescriptorRecord& GetRecordAtSet(uint16_t record, uint64_t set);

    bool IsBookmarkAllowed() const { return m_bookmarkAllowed; }
    void MarkBindingsChanged();
    // Drawn anew from one process-wide sequence at every change of the records, their count or their
    // fields: a cursor compares it with the value it planned from, which also tells it apart from any
    // other descriptor (one shared by several statements, or a new one at a freed one's address).
    uint64_t GetBindingsVersion() const { return m_bindingsVersion; }

    // Copies the value SQL_DESC_BIND_OFFSET_PTR points to (0 without one): done when an execution or
    // a fetch begins, so a change by the application in between is not half seen.
    void CaptureBindOffset();
    int64_t GetBindOffset() const { return m_bindOffset; }

    // The next parameter whose value the application supplies at execution time, searching rows
    // (from 1) and records in order; io_row and io_record are the position found (1-based), and the
    // record's offsets stay on that row.
    bool FindNextDataAtExecParameter(bool restart, uint64_t& io_row, uint16_t& io_record);

protected:
    bool IsRecordField(int16_t identifier, bool forStoring) override;

private:
    // Resizes the record list to count + 1 entries and stores the count.
    void SetCount(int16_t count);

    std::vector<Support::AutoPtr<AppDescriptorRecord>> m_records;
    Support::AutoPtr<AppDescriptorRecord> m_defaultRecord;
    int64_t m_bindOffset = 0;
    bool m_bookmarkAllowed;
    uint64_t m_bindingsVersion;
};

}  // namespace Orvex::ODBC
