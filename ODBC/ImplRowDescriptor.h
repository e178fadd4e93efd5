// ImplRowDescriptor: the description of the current result's columns; its records are the result's
// column objects.
#pragma once

#include "ODBC/Descriptor.h"

namespace Orvex::DSI {
class IColumn;
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::ODBC {

class ImplRowDescriptor : public Descriptor {
public:
    ImplRowDescriptor(HandleValue handle, Support::IMessageSource* messageSource, Support::ILogger* log,
                      Connection* connection);
    ~ImplRowDescriptor() override;

    void GetField(Support::IWarningListener* listener, uint16_t record, int16_t identifier, SQLPOINTER value,
                  SQLINTEGER bufferLength, SQLINTEGER* stringLength, bool lengthInCharacters) override;
    // Header fields only.
    void SetField(uint16_t record, int16_t identifier, SQLPOINTER value, SQLINTEGER bufferLength) override;
    bool HasRecord(uint16_t record) override;
    void CopyFrom(Descriptor& source) override;
    void GetRec(Support::IWarningListener* listener, uint16_t record, SQLWCHAR* name,
                SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLSMALLINT* type, SQLSMALLINT* subtype,
                SQLLEN* length, SQLSMALLINT* precision, SQLSMALLINT* scale, SQLSMALLINT* nullable) override;
    void SetRec(uint16_t record, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length, SQLSMALLINT precision,
                SQLSMALLINT scale, SQLPOINTER data, SQLLEN* stringLength, SQLLEN* indicator) override;
    void CheckFieldWritable(int16_t identifier) override;
    bool IsHeaderField(int16_t identifier) override;

    // Attaches the result's columns (not owned; null for none) and marks metadata available.
    void SetResultColumns(DSI::IColumns* columns);
    DSI::IColumns* GetResultColumns() const { return m_columns; }
    bool HasMetadata() const { return m_hasMetadata; }

protected:
    bool IsRecordField(int16_t identifier, bool forStoring) override;

private:
    // HY007 without metadata, the record 0 rules, NoDataException beyond the count.
    DSI::IColumn& GetColumnForRead(uint16_t record);

    DSI::IColumns* m_columns = nullptr;
    bool m_hasMetadata = false;
};

}  // namespace Orvex::ODBC
