// AppDescriptorRecord: one bound column or parameter of an application descriptor: the C type
// description with the data pointer, and the indicator and length pointers.
#pragma once

#include <cstdint>

#include <sqltypes.h>

#include "ODBC/DescriptorRecord.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class IWarningListener;
class SqlCData;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class AppDescriptorRecord : public DescriptorRecord {
public:
    // Takes a SQL_C_DEFAULT description from the process's pool and gives it back on destruction.
    AppDescriptorRecord();
    ~AppDescriptorRecord() override;

    bool IsValidConciseType(int16_t in_code) const override;
    void SetConciseType(int16_t in_code) override;

    // out_length receives the width of the value (2, 4 or 8); the identifier must be a record field of
    // an application descriptor (else ODBCInternalException "InvalidDescFieldIdent").
    void GetField(Support::IWarningListener* in_listener, int16_t in_identifier, SQLPOINTER out_value,
                  SQLINTEGER in_bufferLength, SQLINTEGER* out_length, bool in_lengthInCharacters) const;
    // in_value points to the value of the field's width; for the pointer fields it is the pointer.
    void SetField(int16_t in_identifier, SQLPOINTER in_value, SQLINTEGER in_bufferLength);

    Support::SqlCData& GetCData() { return *m_cData; }
    const Support::SqlCData& GetCData() const { return *m_cData; }
    SQLLEN* GetIndicatorPtr() const { return m_indicatorPtr; }
    SQLLEN* GetOctetLengthPtr() const { return m_octetLengthPtr; }
    int64_t GetLengthOffset() const { return m_lengthOffset; }
    void SetLengthOffset(int64_t in_offset) { m_lengthOffset = in_offset; }

    // Places the record on row in_row (0-based) of an array bound with in_bindOffset and in_bindType.
    void SetRowOffsets(int64_t in_bindOffset, uint64_t in_bindType, uint64_t in_row);
    // The distance from one row's value to the next, and from one row's indicator and length cells to
    // the next, in arrays bound with in_bindType.
    void GetRowStrides(uint64_t in_bindType, int64_t& out_dataStride, int64_t& out_lengthStride) const;
    // The indicator and length cells of the current row; null when the pointer is null.
    SQLLEN* GetCurrentIndicator() const;
    SQLLEN* GetCurrentOctetLength() const;

private:
    Support::AutoPtr<Support::SqlCData> m_cData;
    SQLLEN* m_indicatorPtr = nullptr;
    SQLLEN* m_octetLengthPtr = nullptr;
    int64_t m_lengthOffset = 0;
};

}  // namespace Orvex::ODBC
