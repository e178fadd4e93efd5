// DescriptorRecord: the type fields that application and parameter descriptor records share, and the
// rules that keep type, concise type and datetime/interval code consistent.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class TypeMetadata;
}

namespace Orvex::ODBC {

class DescriptorRecord {
public:
    DescriptorRecord() = default;
    DescriptorRecord(const DescriptorRecord&) = delete;
    DescriptorRecord& operator=(const DescriptorRecord&) = delete;
    virtual ~DescriptorRecord();

    virtual bool IsValidConciseType(int16_t in_code) const = 0;
    // Resets the type description to the code's defaults and derives SQL_DESC_TYPE and the subcode;
    // throws the record class's InvalidTypeException kind "IllegalDescConciseType" (HY021).
    virtual void SetConciseType(int16_t in_code) = 0;

    int16_t GetType() const { return m_type; }
    int16_t GetDatetimeIntervalCode() const { return m_datetimeIntervalCode; }
    void SetDatetimeIntervalCode(int16_t in_code) { m_datetimeIntervalCode = in_code; }

    // SQL_DESC_TYPE: SQL_DATETIME and SQL_INTERVAL need the subcode set first (HY021).
    void SetType(int16_t in_type);
    // Run before SQL_DESC_DATA_PTR is stored and after parameters are registered: HY021 for types
    // that do not fit together, HY104 for a precision or scale the description cannot hold.
    void CheckConsistency(int16_t in_code, const Support::TypeMetadata& in_description) const;

protected:
    void StoreTypeFields(int16_t in_type, int16_t in_code) {
        m_type = in_type;
        m_datetimeIntervalCode = in_code;
    }

private:
    int16_t m_type = 99;
    int16_t m_datetimeIntervalCode = 0;
};

}  // namespace Orvex::ODBC
