// SqlCTypeMetadata: the description of one application buffer type (an ODBC C type).
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/TypeMetadata.h"

namespace Orvex::Support {

class SqlCTypeMetadataInitializer;

// Filled by SqlCTypeMetadataInitializer; lives inside a pooled application-side value.
class SqlCTypeMetadata : public TypeMetadata {
public:
    SqlCTypeMetadata();
    SqlCTypeMetadata(const SqlCTypeMetadata&) = default;
    SqlCTypeMetadata& operator=(const SqlCTypeMetadata&) = default;
    ~SqlCTypeMetadata() override;

    // Throws BadPrecisionException for SQL_C_NUMERIC with a negative precision; nothing else.
    void Validate() const override;

    // Bytes of a value when IsFixedSize; otherwise the octet length is the buffer's size.
    uint64_t GetFixedOctetLength() const { return m_fixedOctetLength; }
    // SQL_DESC_LENGTH; the leading precision for interval C types.
    uint64_t GetLength() const { return m_length; }
    int16_t GetCType() const { return m_cType; }
    int16_t GetPrecision() const { return m_precision; }
    int16_t GetScale() const { return m_scale; }
    bool IsFixedSize() const { return m_isFixedSize; }
    bool GetTypeClassFlag() const { return m_typeClassFlag; }
    // True until the application sets SQL_DESC_DATETIME_INTERVAL_PRECISION; meanwhile the SQL side's
    // length stands in for it.
    bool HasDefaultLeadingPrecision() const { return m_hasDefaultLeadingPrecision; }
    // True until the application sets SQL_DESC_PRECISION; meanwhile the SQL side's precision and
    // scale stand in for them.
    bool HasDefaultPrecision() const { return m_hasDefaultPrecision; }

    void SetLength(uint64_t in_length) { m_length = in_length; }
    // The application buffer's length in bytes, as the descriptor's octet length gives it.
    using TypeMetadata::SetOctetLength;
    void SetPrecision(int16_t in_precision) { m_precision = in_precision; }
    void SetScale(int16_t in_scale) { m_scale = in_scale; }
    void ClearDefaultLeadingPrecision() { m_hasDefaultLeadingPrecision = false; }
    void ClearDefaultPrecision() { m_hasDefaultPrecision = false; }

private:
    friend class SqlCTypeMetadataInitializer;

    uint64_t m_fixedOctetLength = 0;
    uint64_t m_length = 0;
    int16_t m_cType = 0;
    int16_t m_precision = 0;
    int16_t m_scale = 0;
    bool m_isFixedSize = false;
    bool m_typeClassFlag = false;
    bool m_hasDefaultLeadingPrecision = true;
    bool m_hasDefaultPrecision = true;
};

}  // namespace Orvex::Support
