// ImplParamDescriptorRecord: the description of one statement parameter: its SQL type, direction,
// nullability and name.
#pragma once

#include <cstdint>

#include <sqltypes.h>

#include "ODBC/DescriptorRecord.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class ImplParamDescriptorRecord : public DescriptorRecord {
public:
    explicit ImplParamDescriptorRecord(uint16_t in_parameterNumber);
    ~ImplParamDescriptorRecord() override;

    bool IsValidConciseType(int16_t in_code) const override;
    void SetConciseType(int16_t in_code) override;

    void GetField(Support::IWarningListener* in_listener, int16_t in_identifier, SQLPOINTER out_value,
                  SQLINTEGER in_bufferLength, SQLINTEGER* out_length, bool in_lengthInCharacters) const;
    // Every store marks the record changed. SQL_DESC_DATA_PTR stores nothing and checks consistency.
    void SetField(int16_t in_identifier, SQLPOINTER in_value, SQLINTEGER in_bufferLength);

    Support::SqlTypeMetadata& GetMetadata() { return *m_metadata; }
    const Support::SqlTypeMetadata& GetMetadata() const { return *m_metadata; }
    int16_t GetParameterType() const { return m_parameterType; }
    int16_t GetNullable() const { return m_nullable; }
    int32_t GetCaseSensitive() const { return m_caseSensitive; }
    const Support::orvex_wstring& GetName() const { return m_name; }
    int16_t GetUnnamed() const { return m_unnamed; }
    uint16_t GetParameterNumber() const { return m_parameterNumber; }
    bool IsChanged() const { return m_changed != 0; }
    void ClearChanged() { m_changed = 0; }
    // Described by the application (SQLBindParameter, the descriptor calls) rather than by the data
    // engine: an automatic description then leaves the record as it is.
    bool IsDescribedByApplication() const { return m_describedByApplication; }
    void SetDescribedByApplication(bool described) { m_describedByApplication = described; }
    // The data engine described the marker as a number, whatever type the application gives it since:
    // text bound for it is judged by the number it holds, not by the size the application gives.
    bool IsNumberMarker() const { return m_numberMarker; }
    void SetNumberMarker(bool number) { m_numberMarker = number; }

private:
    Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    int16_t m_parameterType = 1;
    int16_t m_nullable = 1;
    int32_t m_caseSensitive = 0;
    Support::orvex_wstring m_name;
    int16_t m_unnamed = 1;
    uint16_t m_parameterNumber;
    int16_t m_changed = 1;
    bool m_describedByApplication = false;
    bool m_numberMarker = false;
};

}  // namespace Orvex::ODBC
